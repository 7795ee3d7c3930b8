#pragma once
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/LevelRoot.h"

namespace engine {
class GameObject;
}

namespace game {

class Ball;
class Target;

// The root of a level: collects its cans and balls, then watches the play. Every frame it tests
// whether every can has moved (complete); every 0.1 s of game time it samples whether every ball
// is gone (failed). Neither runs before the player's first cut or pop, or a skip; one outcome is
// reported, once.
class Level : public engine::Component, public LevelRoot {
 public:
  static constexpr float FAIL_CHECK_INTERVAL = 0.1f;
  // Bodies (rope links included) in one level; real levels hold under a hundred, and thousands
  // stall the physics step.
  static constexpr int MAX_BODIES = 500;
  static constexpr float LEVEL_VISIBLE_WIDTH = 2.4f;
  static constexpr float LEVEL_VISIBLE_HEIGHT = 4.f;
  // Real seconds a built level is left to settle before its recorded solution is played, so
  // that the level check and the bot start from the same resting state.
  static constexpr float SOLUTION_START_DELAY = 1.f;

  float camOffset = 0;
  // The recorded swipes that win the level, timed from when they start to play.
  std::vector<engine::InputAction> solution;
  // Where the solution leaves the key lying, a harder plan that wins and takes it too.
  std::vector<engine::InputAction> keySolution;
  engine::Ref<engine::GameObject> environment;
  std::vector<engine::Ref<Target>> targets;
  std::vector<engine::Ref<Ball>> balls;
  bool finished = false;
  bool dontCheckFinish = false;
  bool dontCheckFail = false;
  bool hasDoneAction = false;
  bool skipped = false;
  std::vector<bool> failChecks = std::vector<bool>(1, false);
  int failCheckIndex = -1;
  float failCheckAccumulator = 0;

  // The level being played: the level controller's, else the first in the world.
  static Level* Current();

  void describe(engine::FieldVisitor& v) override;
  void CheckLoaded() const override;
  void Awake() override;
  void Update() override;

  void Setup() override;
  bool IsFinished() const { return finished; }
  void CheckFinish();
  void OnTargetDestroyed(Target* target);
  void OnBallDestroyed(Ball* ball);
  void OnRopeCut() { hasDoneAction = true; }
  void OnBalloonPopped() { hasDoneAction = true; }
  void SkipLevel();
  void DestroyAllObjects();

  bool HaveAllTargetsMoved() const;
  bool AreAllBallsDestroyed() const;
  bool AreAllFailChecksTrue() const;
  bool HaveAllBallsStopped() const;

  std::string GetLevelInfo() const;
  void PrintLevelInfo() const;
  bool IsValid() const;
  int GetInvalidRopes() const;
  void FixLevelOffset();
  // Plays the recorded solution through the input service, as a player's fingers would: the
  // key solution while the level's key is there to take.
  void PlaySolution();

 private:
  void SetupKeys();
  engine::GameObject* FindKey() const;
};

}  // namespace game
