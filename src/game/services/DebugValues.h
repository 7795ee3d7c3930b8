#pragma once

namespace engine {
class FieldVisitor;
}

namespace game {

// The debug menu's saved switches. Components at every level read them, so they live here
// rather than with the menu; where the scene has no menu they are all off.
struct DebugValues {
  bool devCustomize = false;
  bool noFinishChecks = false;
  bool useMainListIndex = false;
  bool alwaysSpawnKeys = false;
  int selectedCanIterator = 0;
  void describe(engine::FieldVisitor& v);

  // The values of the scene's menu. Defined beside the registry, which knows the menu.
  static const DebugValues& Current();
  // Whether developer tools answer in this run: a development build, or a menu authored to stay
  // in release builds.
  static bool DevToolsAvailable();
};

}  // namespace game
