#pragma once
#include <functional>

#include "engine/scene/Ref.h"

namespace engine {
class World;
}

namespace game {

class Level;

// A bot for the running game: each time the level controller has built a level it replays the
// level's recorded solution through the input service, reports the outcome as one line
// ("[Autoplay] Level 4 (id 3): won after 2.85 s"), and takes the game's own way back to the
// main menu with the next (or the same) level. After `levels` attempts it calls `finished`
// with 0 when every attempt was won, else 1.
class Autoplay {
 public:
  // Game seconds an attempt may last before it counts as lost.
  static constexpr float ATTEMPT_LIMIT_SECONDS = 60.f;
  // Real seconds between an outcome and the way back to the menu, once its screen is up.
  static constexpr float RESULT_PAUSE_SECONDS = 1.f;

  Autoplay(engine::World& world, int levels, std::function<void(int exitCode)> finished);

 private:
  void Tick();
  void Report(bool won);

  int levels_;
  std::function<void(int)> finished_;
  engine::Ref<Level> playing_;
  int played_ = 0;
  bool allWon_ = true;
  bool waitingToLeave_ = false;
  bool done_ = false;
  float startTime_ = 0;
  float leaveAt_ = 0;
  bool leaveWon_ = false;
};

}  // namespace game
