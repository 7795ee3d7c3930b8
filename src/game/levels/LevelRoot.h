#pragma once

namespace game {

// What the level controller needs from the component at the root of a level: a way to find a
// level placed in the scene, and the set-up call once the level has been built. The level
// component derives from it next to its component base.
class LevelRoot {
 public:
  virtual ~LevelRoot() = default;
  virtual void Setup() = 0;
};

}  // namespace game
