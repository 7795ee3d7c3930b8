#pragma once
// A headless game scene for the result and in-play screens: memory preferences, a recording
// publisher SDK, the controllers, and a director with the shipped GameWin, Gameplay and GameOver
// prefabs. Levels are generated files; the rest of the data is the game's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameTestGlobals.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelController.h"
#include "game/ui/UIDirector.h"
#include "game/unlocks/UnlockController.h"

namespace game::testing {

// Records the ads the screens ask for; a rewarded video ends with `rewardedOutcome`, or waits
// for FinishRewarded when it is empty.
class RecordingSdk : public engine::LocalPublisherSdk {
 public:
  std::vector<std::string> interstitials;
  std::vector<std::string> rewardedShown;
  bool rewardedAvailable = true;
  std::optional<bool> rewardedOutcome = true;

  bool IsRewardedAvailable(const std::string&) const override { return rewardedAvailable; }
  void ShowRewarded(const std::string& placement, RewardedCallback onFinished) override;
  void ShowInterstitial(const std::string& placement) override;
  void FinishRewarded(bool rewardEarned);
  // Analytics events of that name ("level_failed", ...).
  int CountTracked(const std::string& event) const;

 private:
  RewardedCallback pending_;
};

class GameWinTestScene : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the level list with one level file per id.
  void WriteLevels(const std::vector<int>& ids);
  // Builds the scene and runs its first frame.
  void Launch();
  // Runs frames of `step` real seconds until `seconds` have passed.
  void Run(float seconds, float step = 1.f / 60);

  template <class T>
  T* Panel() const {
    return director->GetPanel<T>();
  }
  // Wins (or fails) the running level as the level's own check would, then waits until the
  // result screen is entered.
  void WinLevel();
  void FailLevel();
  // Waits until the level transition has covered, rebuilt and uncovered the screen.
  void PassTransition();
  // Presses a button as a tap would.
  static void Press(engine::GameObject* buttonObject);
  int RunningLevelId() const;

  engine::MemoryPreferenceStore store;
  RecordingSdk sdk;
  std::unique_ptr<engine::World> world;
  LevelController* levels = nullptr;
  GameController* game = nullptr;
  UnlockController* unlocks = nullptr;
  UIDirector* director = nullptr;
  std::vector<std::string> logged;
  // Cans of the unlock list: a `Random` page of can0..can7, starting can0.
  std::vector<std::shared_ptr<TargetVisualData>> cans;
  std::function<void(UnlockListTargets&)> editCans;
  // Further shipped panels to add before Launch ("ui/ChestRoom.json", ...).
  std::vector<std::string> rewardPanels;
  // The game's own ball list instead of none.
  bool shippedBalls = false;

 private:
  engine::GameObject* AddPanel(const std::string& asset, engine::Transform* parent);
  GameTestGlobals globals_;
};

}  // namespace game::testing
