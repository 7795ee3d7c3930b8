/*
 * Checks the wipe between levels: it covers the screen, switches the visual preset while covered,
 * waits and uncovers. The fixture builds the real presets in a bare world, and Run steps it at 60
 * frames a second while keeping its own clock. Callbacks and preset changes are recorded against
 * that clock and the material's _MorphRatio, where 0 is uncovered and 1 fully covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/EngineSystems.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/levels/LevelTransition.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/VisualController.h"

namespace game {
namespace {

class LevelTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time and tweens are global state, so what an earlier test left behind is cleared before the
    // world is built.
    engine::Time::Reset();
    engine::tween::Reset();
    engine::InstallEngineSystems(world);
    PersistentData::SetStore(&store);
    visuals = engine::Prefabs::Instantiate(world, "presets/visual_controller.json")
                  ->GetComponent<VisualController>();
    StaticHelper::visualController = visuals;
    engine::GameObject* made = engine::Prefabs::Instantiate(world, "presets/level_transition.json");
    ASSERT_NE(made, nullptr);
    transition = made->GetComponent<LevelTransition>();
    world.Frame(1.f / 60);
    // Added after the first frame, so a preset applied during startup is not counted as a change
    // made by a wipe.
    visuals->OnVisualApplied.Add([this] {
      presetChanges.push_back(
          {clock, transition->material()->GetFloat("_MorphRatio"), visuals->data.visualPresetId});
    });
  }
  void TearDown() override {
    StaticHelper::visualController.reset();
    PersistentData::SetStore(nullptr);
    engine::tween::Reset();
  }
  void Run(float seconds) {
    // Rounded, so a product just below a whole number does not lose a frame.
    for (long i = 0; i < std::lround(seconds * 60); ++i) {
      world.Frame(1.f / 60);
      // Advanced after the frame, so an event inside a frame is stamped with the time at which
      // that frame began. The timing checks allow 1.5 frames for this.
      clock += 1.f / 60;
    }
  }
  struct Change {
    float time, morph;
    int preset;
  };
  engine::MemoryPreferenceStore store;
  engine::World world;
  VisualController* visuals = nullptr;
  LevelTransition* transition = nullptr;
  std::vector<Change> presetChanges;
  float clock = 0;
};

TEST_F(LevelTransitionTest, StartsHiddenWithItsOwnMaterialCopy) {
  EXPECT_FALSE(transition->gameObject()->activeSelf());
  ASSERT_NE(transition->material(), nullptr);
  EXPECT_EQ(transition->transitionImg->material, transition->material());
  // A name other than the shared file's shows that the wipe animates a copy and leaves the shared
  // material alone.
  EXPECT_NE(transition->material()->name, "presets/materials/wipe.json");
}

TEST_F(LevelTransitionTest, CoversSwitchesThePresetOnceWhileCoveredThenUncovers) {
  int before = visuals->data.visualPresetId;
  std::vector<float> hides, dones;
  float morphAtHide = -1;
  transition->DOTransition(
      [&] {
        hides.push_back(clock);
        morphAtHide = transition->material()->GetFloat("_MorphRatio");
        // By the time the hide callback runs, the direction has already been turned round for
        // uncovering.
        EXPECT_EQ(transition->material()->GetInt("_Forward"), 0);
      },
      [&] { dones.push_back(clock); });
  EXPECT_TRUE(transition->gameObject()->activeSelf());
  EXPECT_EQ(transition->material()->GetInt("_Forward"), 1);
  // 0.2 s falls inside the 0.35 s cover, so the ratio must be strictly between 0 and 1.
  Run(0.2f);
  EXPECT_TRUE(hides.empty());
  float midCover = transition->material()->GetFloat("_MorphRatio");
  EXPECT_GT(midCover, 0.f);
  EXPECT_LT(midCover, 1.f);
  Run(1.f);
  ASSERT_EQ(hides.size(), 1u);
  ASSERT_EQ(dones.size(), 1u);
  EXPECT_NEAR(hides[0], 0.35f, 1.5f / 60);
  // Cover, hold and uncover add up to 0.85 s.
  EXPECT_NEAR(dones[0], 0.35f + 0.15f + 0.35f, 1.5f / 60);
  EXPECT_FLOAT_EQ(morphAtHide, 1.f);
  ASSERT_EQ(presetChanges.size(), 1u);
  // A ratio of 1 at the moment of the change means the player cannot see the preset switch.
  EXPECT_FLOAT_EQ(presetChanges[0].morph, 1.f);
  EXPECT_EQ(presetChanges[0].preset, before + 1);
  EXPECT_FLOAT_EQ(transition->material()->GetFloat("_MorphRatio"), 0.f);
  EXPECT_FALSE(transition->gameObject()->activeSelf());
}

TEST_F(LevelTransitionTest, AWipeAskedForDuringAnotherFinishesTheFirst) {
  int hides = 0, dones = 0;
  transition->DOTransition([&] { ++hides; }, [&] { ++dones; });
  Run(0.1f);
  transition->DOTransition([&] { ++hides; }, [&] { ++dones; });
  // No frame has run since the second call, so that call itself must have fired both callbacks of
  // the first wipe.
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(dones, 1);
  EXPECT_TRUE(transition->gameObject()->activeSelf());
  Run(1.f);
  EXPECT_EQ(hides, 2);
  EXPECT_EQ(dones, 2);
  EXPECT_EQ(presetChanges.size(), 2u);
  EXPECT_FALSE(transition->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
