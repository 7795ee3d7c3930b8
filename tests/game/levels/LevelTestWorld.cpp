#include "LevelTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "game/core/OrlecConfigAccess.h"
#include "game/core/OrlecSdk.h"
#include "game/core/PersistentData.h"
#include "game/unlocks/GameRandom.h"

namespace game {

SNIP_REGISTER_COMPONENT(TestLevel);

namespace fs = std::filesystem;

LevelTestWorld::LevelTestWorld() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root_ = fs::temp_directory_path() /
          ("snip_levels_" + std::string(info->test_suite_name()) + "_" + info->name());
  fs::remove_all(root_);
  PersistentData::SetStore(&store);
  OrlecSdk::SetSdk(&sdk);
  OrlecConfigAccess::ResetFirstKeyLevels();
  GameRandom::Seed(7);
  engine::Time::Reset();
  previousSink_ =
      engine::Log::SetSink([this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
}

LevelTestWorld::~LevelTestWorld() {
  world.reset();
  engine::Log::SetSink(previousSink_);
  PersistentData::SetStore(nullptr);
  OrlecSdk::SetSdk(nullptr);
  engine::Assets::SetDataRoot(fs::path(SNIP_SOURCE_DIR) / "data");
  engine::Prefabs::ClearCache();
  fs::remove_all(root_);
}

void LevelTestWorld::WriteLevels(const std::vector<int>& ids) {
  fs::create_directories(root_ / "levels");
  nlohmann::json index = {{"levels", nlohmann::json::array()}};
  for (int id : ids) {
    if (id == 0) {
      index["levels"].push_back(nullptr);
      continue;
    }
    const std::string name = std::to_string(id);
    index["levels"].push_back("levels/" + name + ".json");
    nlohmann::json level = {{"name", name}, {"components", {{{"type", "TestLevel"}}}}};
    std::ofstream(root_ / "levels" / (name + ".json")) << level.dump();
  }
  std::ofstream(root_ / "levels" / "index.json") << index.dump();
  engine::Assets::SetDataRoot(root_);
  engine::Prefabs::ClearCache();
}

void LevelTestWorld::UseFixtureList(const std::string& assetName) {
  engine::Assets::SetDataRoot(fs::path(SNIP_SOURCE_DIR) / "tests/fixtures");
  engine::Prefabs::ClearCache();
  levelsAsset = assetName;
}

void LevelTestWorld::Remote(const nlohmann::ordered_json& settings) {
  sdk.ApplyRemoteConfig(settings, 1);
}

LevelController& LevelTestWorld::Launch() {
  world = std::make_unique<engine::World>();
  world->SuspendCreation();
  controller = world->CreateGameObject("LevelController")->AddComponent<LevelController>();
  controller->levelsData = levelsAsset;
  world->ResumeCreation();
  Frame();
  return *controller;
}

LevelController& LevelTestWorld::Relaunch() {
  world.reset();
  controller = nullptr;
  return Launch();
}

void LevelTestWorld::Frame() { world->Frame(1.f / 60.f); }

int LevelTestWorld::CompleteAndNext() {
  int id = controller->GetCurrentLevelId();
  controller->LevelCompleted();
  controller->StartLevel();
  return id;
}

std::vector<int> LevelTestWorld::PlaySequence(int levels) {
  std::vector<int> ids;
  for (int i = 0; i < levels; ++i) ids.push_back(CompleteAndNext());
  return ids;
}

bool LevelTestWorld::Logged(const std::string& message) const { return CountLogged(message) > 0; }

int LevelTestWorld::CountLogged(const std::string& message) const {
  return static_cast<int>(std::count(logged.begin(), logged.end(), message));
}

}  // namespace game
