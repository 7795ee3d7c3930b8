#pragma once
#include "engine/platform/PublisherSdk.h"
#include "game/services/OrlecGameConfig.h"

namespace game {

// The game's way to the publisher SDK. The app sets the SDK at start-up; until then (and in
// tests that set none) a local stand-in answers.
class OrlecSdk {
 public:
  // The SDK is not owned; nullptr goes back to the built-in stand-in.
  static void SetSdk(engine::PublisherSdk* sdk);
  static engine::PublisherSdk& Sdk();

  // The current configuration: the built-in defaults with the remote values laid over them.
  // Rebuilt whenever the SDK receives new remote values. Remote list values may be given as
  // JSON text or as a JSON array.
  static const OrlecGameConfig& GameConfig();
};

}  // namespace game
