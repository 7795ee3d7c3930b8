#pragma once
#include <functional>
#include <string>

#include "engine/core/SimulationPace.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}

namespace game {

class Level;
class LevelController;

// A bot for the running game. Each time the level controller has built a level it lets it
// settle, closes the rate dialog if that is up, replays the level's recorded solution through
// the input service, and reports the outcome as one line
// ("[Autoplay] Level 4 (id 3): won after 2.85 s"). It then leaves the level the way a player
// would: on the level-complete screen it taps the next button ("NoThanks" first while the can
// offer shows), on the game-over screen the restart button; a scene without those screens gets
// the next (or the same) level started directly. After `levels` attempts it calls `finished`
// with 0 when every attempt was won, else 1, after a line saying how much faster than real time
// the run went.
class Autoplay {
 public:
  // Game seconds an attempt may last before it counts as lost.
  static constexpr float ATTEMPT_LIMIT_SECONDS = 60.f;
  // Real seconds between an outcome and starting the next level when there is no screen.
  static constexpr float RESULT_PAUSE_SECONDS = 0.5f;
  // Real seconds between taps on a result screen that has not moved on yet.
  static constexpr float RETAP_SECONDS = 1.f;
  // Real seconds a result screen may take to lead to the next level.
  static constexpr float LEAVE_LIMIT_SECONDS = 30.f;

  Autoplay(engine::World& world, int levels, std::function<void(int exitCode)> finished);

  bool done() const { return done_; }

 private:
  enum class Stage { WaitingForLevel, Preparing, Playing, Leaving };

  void Tick();
  void StartPlaying(LevelController& controller, Level& level);
  void Prepare(LevelController& controller, Level& level);
  void Report(const char* outcome, bool won);
  void Leave(LevelController& controller);
  // Taps the result screen's button when one is up; false when the scene has no such screen.
  bool TapResultScreen();
  void Tap(const std::string& objectName);
  void Finish(int exitCode);

  engine::World& world_;
  int levels_;
  std::function<void(int)> finished_;
  Stage stage_ = Stage::WaitingForLevel;
  engine::Ref<Level> playing_;
  int played_ = 0;
  bool allWon_ = true;
  bool done_ = false;
  bool lastWon_ = false;
  bool heldByDialog_ = false;
  int number_ = 0;
  int id_ = 0;
  float startTime_ = 0;
  double leaveSince_ = 0;
  double nextTapAt_ = 0;
  double waited_ = 0;
  float simulatedFrom_ = 0;
  engine::SimulationPace pace_;
};

}  // namespace game
