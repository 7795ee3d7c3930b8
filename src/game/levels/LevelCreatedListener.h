#pragma once

namespace game {

// A header that shows something of the level being played. The level controller finds it
// among the UI director's headers and tells it each time a level is created, so the levels
// need not know the screens.
class LevelCreatedListener {
 public:
  virtual ~LevelCreatedListener() = default;
  virtual void LevelCreated() = 0;
};

}  // namespace game
