/*
 * Builds and drives the scene that the screen tests share. SetUp prepares the stores, the data
 * folder, the cans and the level files; a test may then change the settings before Launch creates
 * the controllers and panels. After that the helpers win or fail the level, press buttons and run
 * frames long enough for each step to finish. The recording SDK answers the screens' requests for
 * ads and keeps a list of them.
 */
#include "GameWinTestScene.h"

#include "engine/app/EngineSystems.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelTransition.h"
#include "engine/math/GameRandom.h"

namespace game::testing {

namespace fs = std::filesystem;

void RecordingSdk::ShowRewarded(const std::string& placement, RewardedCallback onFinished) {
  rewardedShown.push_back(placement);
  // With an outcome set, the callback runs before this function returns, so the caller sees the
  // result during its own call.
  if (rewardedOutcome)
    onFinished(*rewardedOutcome);
  else
    pending_ = std::move(onFinished);
}

void RecordingSdk::ShowInterstitial(const std::string& placement) {
  interstitials.push_back(placement);
}

void RecordingSdk::FinishRewarded(bool rewardEarned) {
  ASSERT_TRUE(pending_) << "no rewarded video is playing";
  auto callback = std::move(pending_);
  // The stored callback is cleared before it is called. If it asks for another video, that new
  // callback is kept and not wiped afterwards.
  pending_ = nullptr;
  callback(rewardEarned);
}

int RecordingSdk::CountTracked(const std::string& event) const {
  int count = 0;
  // An entry without an event name counts as an empty name.
  for (const auto& tracked : trackedEvents())
    if (tracked.value("event", "") == event) ++count;
  return count;
}

void GameWinTestScene::SetUp() {
  // Must come first, since the links below are made in the folder that these globals own.
  globals_.Set(store, sdk, &logged, "snip_screens");
  // The game's data, with generated levels in place of its own.
  for (const auto& entry : fs::directory_iterator(fs::path(SNIP_SOURCE_DIR) / "data"))
    if (entry.path().filename() != "levels")
      fs::create_directory_symlink(entry.path(), globals_.folder() / entry.path().filename());
  // The fixed seed makes random picks the same in each test, and some tests expect a can by name.
  GameRandom::Seed(11);
  engine::tween::Reset();
  for (int i = 0; i < 8; ++i) {
    auto can = std::make_shared<TargetVisualData>();
    can->name = "can" + std::to_string(i);
    cans.push_back(can);
  }
  WriteLevels({1, 2, 3});
}

void GameWinTestScene::TearDown() {
  // The world goes first, while the store and SDK that its components use are still in place.
  world.reset();
  globals_.Reset();
}

void GameWinTestScene::WriteLevels(const std::vector<int>& ids) {
  globals_.WriteLevels(ids, "Level");
}

engine::GameObject* GameWinTestScene::AddPanel(const std::string& asset,
                                               engine::Transform* parent) {
  engine::GameObject* panel = engine::Prefabs::Instantiate(*world, asset, parent);
  EXPECT_NE(panel, nullptr) << engine::Prefabs::lastError();
  return panel;
}

// The controllers, the static helpers, the unlock list and the panels are all set up while
// creation is suspended. Creation then resumes, the unlock controller is initialised and one frame
// runs. Fields such as `editCans` and `rewardPanels` are read in here, so changing them later has
// no effect on this scene.
void GameWinTestScene::Launch() {
  world = std::make_unique<engine::World>();
  engine::InstallEngineSystems(*world);
  world->SuspendCreation();
  engine::GameObject* controllers = world->CreateGameObject("Controllers");
  levels = controllers->AddComponent<LevelController>();
  StaticHelper::levelController = levels;
  game = controllers->AddComponent<GameController>();
  StaticHelper::gameController = game;
  unlocks = controllers->AddComponent<UnlockController>();
  StaticHelper::levelTransition =
      world->CreateGameObject("Transition")->AddComponent<LevelTransition>();
  StaticHelper::unlockController = unlocks;
  UnlockListTargets& targets = unlocks->targets;
  targets.name = "targets";
  targets.starting = cans.front();
  UnlockPage page;
  page.id = "cans";
  page.type = UnlockPageType::Random;
  page.visuals.assign(cans.begin(), cans.end());
  targets.pages = {page};
  // Runs after the default page is in place, so an edit may change or replace it.
  if (editCans) editCans(targets);
  if (shippedBalls) from_json(nlohmann::json("unlocks/balls.json"), unlocks->balls);

  engine::GameObject* ui = world->CreateGameObject("UI");
  ui->AddComponent<engine::RectTransform>();
  ui->AddComponent<engine::Canvas>();
  director = ui->AddComponent<UIDirector>();
  StaticHelper::uiDirector = director;
  std::vector<std::string> assets = {"ui/GameWin.json", "ui/Gameplay.json", "ui/GameOver.json"};
  assets.insert(assets.end(), rewardPanels.begin(), rewardPanels.end());
  // A prefab that fails to load is reported by AddPanel and left out of the director's list.
  for (const std::string& asset : assets)
    if (engine::GameObject* panel = AddPanel(asset, ui->transform()))
      director->panels.push_back(panel->GetComponent<UIPanel>());
  world->ResumeCreation();
  unlocks->Init();
  world->Frame(1.f / 60);
}

void GameWinTestScene::Run(float seconds, float step) {
  // The small margin absorbs rounding in the sum. Ten steps of 0.01 may add up to slightly less
  // than 0.1, and without the margin an eleventh frame would run.
  for (float t = 0; t < seconds - 1e-4f; t += step) world->Frame(step);
}

void GameWinTestScene::WinLevel() {
  levels->LevelCompleted();
  Run(0.55f);
}

void GameWinTestScene::FailLevel() {
  levels->LevelFailed();
  Run(0.25f);
}

void GameWinTestScene::PassTransition() { Run(0.9f); }

// Calls the button's click handler directly, with no hit test, so the test for being on screen is
// made here. Something lying over the button would not stop this press.
void GameWinTestScene::Press(engine::GameObject* buttonObject) {
  ASSERT_NE(buttonObject, nullptr);
  ASSERT_TRUE(buttonObject->activeInHierarchy()) << buttonObject->path() << " is not on screen";
  auto* button = buttonObject->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << buttonObject->path() << " is no button";
  engine::PointerEventData tap;
  button->OnPointerClick(tap);
}

// Returns 0 when no level is running.
int GameWinTestScene::RunningLevelId() const {
  return levels->currentLevel ? LevelController::GetLevelId(levels->currentLevel.get()) : 0;
}

}  // namespace game::testing
