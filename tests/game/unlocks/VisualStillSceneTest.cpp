// Renders a still level headless for review (build/review/still_scene_<size>.png) and checks
// that drawing depends on nothing but the scene: two renders give identical pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/OffscreenDisplay.h"
#include "engine/app/ReviewPicture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/play/BoxScaler.h"
#include "game/play/LineScaler.h"
#include "game/unlocks/BallVisual.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/TargetVisual.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/VisualController.h"

namespace game {
namespace {

// The build supplies this root, so the scene is read from the source tree and not looked up
// through Assets.
const std::filesystem::path kSource = SNIP_SOURCE_DIR;

// What one render leaves behind once its world is gone: the pixels to compare and the path of the
// saved picture.
struct Frame {
  std::vector<Uint8> pixels;
  std::string png;
};

// Builds the still scene in a fresh world and renders it at one size.
Frame RenderStillScene(int width, int height, int visualPreset) {
  // The clock is static and outlives a world, so it is reset to start each render from the same
  // time.
  engine::Time::Reset();
  engine::MemoryPreferenceStore store;
  // The preset reaches the scene as a stored preference, so it must be in place before any object
  // is created. Preset 5 is stored as {"visualPresetId":5}.
  store.SetString(VisualController::DATA_KEY,
                  "{\"visualPresetId\":" + std::to_string(visualPreset) + "}");
  PersistentData::SetStore(&store);
  Frame frame;
  {
    // The inner block ends the display and then the world while the store is still installed.
    engine::World world;
    engine::OffscreenDisplay display(world, width, height);
    display.ClearBeforeEachFrame(0, 0, 0);
    std::ifstream in(kSource / "tests/game/unlocks/still_scene.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& entry : scene["objects"])
      EXPECT_NE(engine::Prefabs::InstantiateJson(world, entry, "still_scene.json"), nullptr)
          << engine::Prefabs::lastError();
    // This static handle points into the local world, so it is reset before the block ends.
    StaticHelper::visualController = world.FindObjectOfType<VisualController>();

    // Authoring steps a level editor would have done: lay out the scalable pieces, dress the
    // balls and cans in their skins.
    for (BoxScaler* box : world.FindObjectsOfType<BoxScaler>()) box->Layout();
    for (LineScaler* bar : world.FindObjectsOfType<LineScaler>()) bar->Layout();
    const char* balls[] = {"ball_beach", "ball_galaxy"};
    int b = 0;
    // Skins are dealt out in the order the objects are found: the third ball gets ball_beach
    // again, and the fifth can gets can_classic again.
    for (BallVisual* ball : world.FindObjectsOfType<BallVisual>())
      ball->ApplyVisualData(BallVisualData::Load(balls[b++ % 2]).get());
    const char* cans[] = {"can_classic", "can_cola", "can_lime", "can_grape"};
    int c = 0;
    for (TargetVisual* can : world.FindObjectsOfType<TargetVisual>())
      can->ApplyVisualData(TargetVisualData::Load(cans[c++ % 4]).get());

    // Fixed steps keep the wall clock out of the picture. The pixels are read after the second
    // frame.
    world.Frame(1.f / 60);
    world.Frame(1.f / 60);
    // Two blank frames would also be identical, so this makes sure that the scene was really
    // drawn.
    EXPECT_GT(world.service<engine::RenderSystem>().stats().draws, 20);
    frame.pixels = display.Pixels();
    // Preset 0 adds no suffix: 540 by 1080 gives still_scene_540x1080.png, and preset 5 gives
    // still_scene_540x1080_preset5.png.
    frame.png = engine::testing::ReviewPicturePath(
        "still_scene_" + std::to_string(width) + "x" + std::to_string(height) +
        (visualPreset ? "_preset" + std::to_string(visualPreset) : "") + ".png");
    EXPECT_TRUE(display.SavePng(frame.png));
    StaticHelper::visualController.reset();
  }
  // The store is a local variable, so it is withdrawn before the function returns. Clearing the
  // static material cache keeps one render's materials out of the next.
  PersistentData::SetStore(nullptr);
  BallVisual::ClearMaterialCache();
  return frame;
}

TEST(VisualStillSceneTest, RendersTheSameFrameEveryTime) {
  Frame first = RenderStillScene(540, 1080, 0);
  Frame second = RenderStillScene(540, 1080, 0);
  ASSERT_EQ(first.pixels.size(), second.pixels.size());
  // Comparing inside EXPECT_TRUE keeps pixel values out of the failure message.
  EXPECT_TRUE(first.pixels == second.pixels);
}

TEST(VisualStillSceneTest, WritesReviewShotsAtPhoneSizes) {
  // The returned frames are dropped, but the checks inside RenderStillScene, saving included,
  // still count for each preset.
  for (int preset : {0, 2, 5, 8}) RenderStillScene(540, 1080, preset);
  Frame tall = RenderStillScene(1080, 2340, 0);
  EXPECT_TRUE(std::filesystem::exists(tall.png));
}

}  // namespace
}  // namespace game
