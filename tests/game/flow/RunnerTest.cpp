/*
 * Checks what Runner sets up when a scene's objects are created: the StaticHelper registry, first
 * values in the preference store, the frame rate and multi-touch. Most tests add their objects
 * while creation is suspended and then resume it, so that all of them exist before the first one
 * wakes. The registry is static and outlives each test's world, so TearDown empties it for the
 * next test.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/flow/Runner.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"
#include "game/unlocks/UnlockController.h"

namespace game {
namespace {

// A component created before the entry component, reading the registry at its creation.
class RegistryReader : public engine::Component {
 public:
  LevelController* seen = nullptr;
  void Awake() override { seen = StaticHelper::levelController.get(); }
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PersistentData::SetStore(&store);
    engine::Assets::SetDataRoot(std::filesystem::path(SNIP_SOURCE_DIR) / "tests/fixtures");
    engine::Prefabs::ClearCache();
    engine::Time::Reset();
    // Drops log output for the length of the test.
    previousSink = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink);
    PersistentData::SetStore(nullptr);
    engine::Assets::SetDataRoot(std::filesystem::path(SNIP_SOURCE_DIR) / "data");
    StaticHelper::levelController.reset();
    StaticHelper::unlockController.reset();
  }
  engine::MemoryPreferenceStore store;
  engine::Log::Sink previousSink;
};

TEST_F(RunnerTest, FillsTheRegistryBeforeAnyOtherComponentIsCreated) {
  engine::World world;
  world.SuspendCreation();
  auto* reader = world.CreateGameObject("Reader")->AddComponent<RegistryReader>();
  auto* levels = world.CreateGameObject("Levels")->AddComponent<LevelController>();
  levels->levelsData = "levels/complete.json";
  // Runner is added last, yet the reader added first must already see the level controller when it
  // wakes; order of adding does not decide this.
  world.CreateGameObject("Runner")->AddComponent<Runner>();
  world.ResumeCreation();

  EXPECT_EQ(reader->seen, levels);
  EXPECT_EQ(StaticHelper::levelController.get(), levels);
  // The fallback of -1 tells a stored 0 apart from a key that was not written.
  EXPECT_EQ(store.GetInt("__FIRST__LAUNCH__", -1), 0);
  EXPECT_EQ(store.GetInt("HAPTIC", -1), 0);

  world.Frame(1.f / 60.f);
  EXPECT_EQ(engine::Time::targetFrameRate, 60);

  // Nothing resets the registry here: its reference becomes empty by itself when the controller is
  // destroyed.
  world.DestroyImmediate(levels->gameObject());
  EXPECT_FALSE(StaticHelper::levelController);
}

TEST_F(RunnerTest, InitializesTheUnlockStateThroughTheRegistry) {
  engine::World world;
  world.SuspendCreation();
  auto* unlocks = world.CreateGameObject("Unlocks")->AddComponent<UnlockController>();
  world.CreateGameObject("Runner")->AddComponent<Runner>();
  world.ResumeCreation();
  EXPECT_EQ(StaticHelper::unlockController.get(), unlocks);
  // The key is in the store although no frame has run, so the unlock state is written during
  // creation.
  EXPECT_TRUE(store.HasKey(UnlockController::KEY_DATA));
}

TEST_F(RunnerTest, SwitchesMultiTouchOffWhenAuthoredSo) {
  for (bool disable : {false, true}) {
    // Each value gets a fresh world, since Runner applies the setting when it is created and the
    // flag must be set before creation resumes.
    engine::World world;
    world.SuspendCreation();
    world.CreateGameObject("Runner")->AddComponent<Runner>()->disableMultitouch = disable;
    world.ResumeCreation();
    EXPECT_EQ(world.service<engine::Input>().multiTouchEnabled(), !disable) << disable;
  }
}

TEST_F(RunnerTest, MissingControllerLeavesItsFieldEmpty) {
  engine::World world;
  // Creation is not suspended, so Runner wakes at once in a world without controllers and has to
  // cope with finding none.
  world.CreateGameObject("Runner")->AddComponent<Runner>();
  EXPECT_FALSE(StaticHelper::levelController);
}

}  // namespace
}  // namespace game
