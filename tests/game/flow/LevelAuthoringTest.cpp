/*
 * Plays a generated level file through the real game scene and rewrites it on disk while the scene
 * runs, to check reloading, error reporting and refusal to start. A test calls Write first, then
 * Launch, which builds the world and lets LevelAuthoring prepare the file before the scene loads.
 * After that, Run advances frames so the file can be polled again. Results are read back through
 * CanX, which finds the can in the running level, and through the errors the log sink collects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/flow/LevelAuthoring.h"
#include "game/levels/LevelController.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "support/ScratchFolder.h"

namespace game {
namespace {

constexpr float FRAME = 1.f / 60;

std::string LevelWithCanAt(const std::string& canPosition) {
  return R"({"name": "x", "components": [{"type": "Level", "solution": [
      {"at": 0.5, "swipe": [[-0.6, 2.6], [0.6, 2.6]], "space": "world"}]}],
    "children": [
      {"prefab": "templates/anchor.json", "name": "Anchor", "position": [0, 3.2]},
      {"prefab": "templates/ball.json", "name": "Ball", "position": [0, 2]},
      {"prefab": "templates/rope.json", "name": "Rope",
       "components": [{"type": "Rope", "start": "../Anchor", "end": "../Ball"}]},
      {"prefab": "templates/can.json", "name": "Can", "position": )" +
         canPosition + R"(},
      {"prefab": "templates/key.json", "name": "Key", "position": [1.3, 0.8]}]})";
}

// The game scene played through --level on a level file of its own.
class LevelAuthoringTest : public ::testing::Test {
 protected:
  engine::MemoryPreferenceStore store;
  engine::LocalPublisherSdk sdk;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<LevelAuthoring> authoring;
  std::vector<std::string> errors;
  engine::Log::Sink previousSink;
  std::filesystem::path file;

  void SetUp() override {
    engine::Time::Reset();
    engine::tween::Reset();
    engine::Prefabs::ClearCache();
    PersistentData::SetStore(&store);
    sdk.SetHeadless(true);
    OrlecSdk::SetSdk(&sdk);
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
      if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    file = testing_support::ScratchFolder("snip-level-authoring") / "level.json";
  }

  void TearDown() override {
    // The world goes first, while the store, the SDK and the sink its components may still use are
    // in place.
    world.reset();
    engine::tween::Reset();
    engine::Log::SetSink(previousSink);
    PersistentData::SetStore(nullptr);
    OrlecSdk::SetSdk(nullptr);
    std::filesystem::remove_all(file.parent_path());
  }

  // Writes the file and moves its time on, as an editor's save does.
  void Write(const std::string& text) {
    const bool existed = std::filesystem::exists(file);
    // Stepping on from the old time, not from the clock, makes each rewrite exactly one second
    // newer than the last, even when two writes fall within the file system's time resolution.
    const auto before = existed ? std::filesystem::last_write_time(file)
                                : std::filesystem::file_time_type::clock::now();
    std::ofstream(file, std::ios::trunc) << text;
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
  }

  bool Launch(std::string& error) {
    world = std::make_unique<engine::World>();
    engine::InstallEngineSystems(*world);
    world->service<engine::Input>().SetScreenSize(540, 1080);
    world->SetSceneBuilder([](engine::World& w, const std::string& name) {
      return engine::Prefabs::BuildScene(w, "scenes/" + name + ".json");
    });
    authoring = std::make_unique<LevelAuthoring>(*world, file.string());
    // A file that fails here ends the launch with the reason in error, before any scene is loaded.
    if (!authoring->Prepare(error)) return false;
    EXPECT_TRUE(world->LoadSceneNow("GameScene")) << engine::Prefabs::lastError();
    Run(0.5f);
    return true;
  }

  void Run(float seconds) {
    // The small margin absorbs rounding in the summed t: 0.5 s gives 30 frames, where a sum just
    // under 0.5 would otherwise add a 31st.
    for (float t = 0; t < seconds - 1e-4f; t += FRAME) world->Frame(FRAME);
  }

  float CanX() const {
    engine::GameObject* level = StaticHelper::levelController->currentLevel.get();
    engine::Transform* can = level ? level->transform()->Find("Can") : nullptr;
    // -99 stands for no level or no can, a value no test places a can at, so a lost level fails
    // the comparison instead of crashing.
    return can ? can->localPosition().x : -99.f;
  }
};

TEST_F(LevelAuthoringTest, PlaysTheFileAndRestartsItWhenItChanges) {
  Write(LevelWithCanAt("[0.35, -1.15]"));
  std::string error;
  ASSERT_TRUE(Launch(error)) << error;
  EXPECT_FLOAT_EQ(CanX(), 0.35f);

  Write(LevelWithCanAt("[-0.35, -1.15]"));
  // Two poll periods leave room for a full one to pass wherever in its cycle the write fell.
  Run(2 * LevelAuthoring::POLL_SECONDS);
  EXPECT_FLOAT_EQ(CanX(), -0.35f);
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelAuthoringTest, ABrokenFileIsLoggedAndTheRunningLevelStays) {
  Write(LevelWithCanAt("[0.35, -1.15]"));
  std::string error;
  ASSERT_TRUE(Launch(error)) << error;
  const struct {
    std::string text;
    std::string logged;
  } broken[] = {
      {"{\"name\": ", "not JSON"},
      {LevelWithCanAt("\"low\""), "object 'x/Can': 'position'"},
  };
  for (const auto& b : broken) {
    // Errors from the previous broken text must not satisfy this round's checks.
    errors.clear();
    Write(b.text);
    Run(2 * LevelAuthoring::POLL_SECONDS);
    // The can is still where the first, valid file put it, so the failed reload replaced nothing.
    EXPECT_FLOAT_EQ(CanX(), 0.35f) << b.text;
    ASSERT_FALSE(errors.empty()) << b.text;
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find(b.logged), std::string::npos) << all;
    EXPECT_NE(all.find(file.string()), std::string::npos) << all;
  }
}

TEST_F(LevelAuthoringTest, AFileThatDoesNotLoadStopsTheRunBeforeItStarts) {
  Write(LevelWithCanAt("\"low\""));
  std::string error;
  EXPECT_FALSE(Launch(error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

TEST(LevelAuthoringFileTest, AnIdNamesAShippedLevelAndAnythingElseIsAPath) {
  EXPECT_EQ(LevelAuthoring::FileFor("12").filename(), "12.json");
  EXPECT_EQ(LevelAuthoring::FileFor("12").parent_path().filename(), "levels");
  EXPECT_EQ(LevelAuthoring::FileFor("/tmp/x.json"), std::filesystem::path("/tmp/x.json"));
  // Only a bare id is mapped into the levels folder; a number behind a directory part stays a path
  // as given.
  EXPECT_EQ(LevelAuthoring::FileFor("../12"), std::filesystem::path("../12"));
}

}  // namespace
}  // namespace game
