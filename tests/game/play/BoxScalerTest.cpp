/*
 * Checks how a BoxScaler sizes its nine pieces and how it drives the material of the middle one.
 * MakeBox wires a box by hand and then activates it, which is when the box lays itself out and
 * takes its own material. The theme tests go through the VisualController, which the fixture
 * publishes in StaticHelper and withdraws in TearDown. Corner sizes are compared both as local
 * shares and as world lengths.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/play/BoxScaler.h"
#include "game/unlocks/VisualController.h"

namespace game {
namespace {

// The store is declared before the world and so is destroyed after it. TearDown runs before either
// goes, which clears the global pointers while their targets still exist.
class BoxScalerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the controller is created, so that preferences touched during its creation stay
    // in memory.
    PersistentData::SetStore(&store);
    visuals = engine::Prefabs::Instantiate(world, "presets/visual_controller.json")
                  ->GetComponent<VisualController>();
    StaticHelper::visualController = visuals;
  }
  void TearDown() override {
    StaticHelper::visualController.reset();
    PersistentData::SetStore(nullptr);
  }
  // A box with its nine pieces, the middle drawn with the shared obstacle material.
  BoxScaler* MakeBox(float rotation, engine::Vector3 scale) {
    engine::GameObject* root = world.CreateGameObject("Box");
    // Kept inactive while the pieces are attached, because the box does its work on waking and
    // needs the tips, sides and center in place by then.
    root->SetActive(false);
    root->transform()->setLocalEulerAngles({0, 0, rotation});
    root->transform()->setLocalScale(scale);
    auto* box = root->AddComponent<BoxScaler>();
    for (int i = 0; i < 4; ++i) {
      box->tips.push_back(world.CreateGameObject("Tip", root->transform())->transform());
      box->sides.push_back(world.CreateGameObject("Side", root->transform())->transform());
    }
    engine::GameObject* center = world.CreateGameObject("Center", root->transform());
    center->AddComponent<engine::MeshFilter>()->mesh = engine::MeshFactory::Quad();
    auto* mr = center->AddComponent<engine::MeshRenderer>();
    mr->materials = {visuals->obstaclesMat};
    box->center = center->transform();
    box->centerMR = mr;
    root->SetActive(true);
    return box;
  }
  engine::MemoryPreferenceStore store;
  engine::World world;
  VisualController* visuals = nullptr;
};

TEST_F(BoxScalerTest, TextureFollowsRotationAndScale) {
  BoxScaler* box = MakeBox(30, {4, 1, 1});
  engine::MaterialPtr m = box->centerMR->sharedMaterial();
  // The box draws with a material of its own. Writing its rotation and scale to the shared
  // obstacle material would change the other boxes too.
  EXPECT_NE(m, visuals->obstaclesMat);
  // The texture turns against the box, +30 giving -30, and the tiling takes the box's x and y
  // scale.
  EXPECT_NEAR(m->GetFloat("_Rotation"), -30.f, 1e-3f);
  EXPECT_EQ(m->mainTextureScale(), engine::Vector2(4, 1));
  // Turning the x axis by -30 degrees gives about (0.866, -0.5), so the matrix must agree with the
  // _Rotation value.
  engine::Vector3 turned = m->GetMatrix("_TextureRotation").MultiplyPoint3x4({1, 0, 0});
  EXPECT_NEAR(turned.x, std::cos(-30.f * 3.14159265f / 180.f), 1e-4f);
  EXPECT_NEAR(turned.y, std::sin(-30.f * 3.14159265f / 180.f), 1e-4f);
}

TEST_F(BoxScalerTest, ANewThemeReappliesTheBoxAndBringsItsTexture) {
  BoxScaler* box = MakeBox(0, {2, 0.5f, 1});
  world.Frame(1.f / 60);
  engine::MaterialPtr m = box->centerMR->sharedMaterial();
  // Turned after waking, so the -45 expected below can only come from values read again at the
  // theme change. The material must remain the same instance.
  box->transform()->setLocalEulerAngles({0, 0, 45});
  visuals->NextVisualPreset();
  EXPECT_EQ(box->centerMR->sharedMaterial(), m);
  EXPECT_NEAR(m->GetFloat("_Rotation"), -45.f, 1e-3f);
  EXPECT_EQ(m->mainTexture(), visuals->currentVisualPreset->obstaclesTexture);
  EXPECT_EQ(m->mainTextureScale(), engine::Vector2(2, 0.5f));
}

TEST_F(BoxScalerTest, LayoutKeepsCornersAtTheirWorldLength) {
  BoxScaler* box = MakeBox(0, {2, 0.5f, 1});
  box->Layout();
  // A local size is multiplied by the box's scale, so dividing by that scale first leaves
  // TIP_LENGTH in the world.
  float fx = BoxScaler::TIP_LENGTH / 2, fy = BoxScaler::TIP_LENGTH / 0.5f;
  EXPECT_EQ(box->tips[0]->localScale(), engine::Vector3(fx, fy, 1));
  // The shares swap for tips[1]: its local x uses the share of the box's height and its local y
  // that of the width.
  EXPECT_EQ(box->tips[1]->localScale(), engine::Vector3(fy, fx, 1));
  // A side fills what two corners leave of the unit length, along x for sides[0] and along y for
  // sides[1].
  EXPECT_NEAR(box->sides[0]->localScale().x, 1 - 2 * fx, 1e-6f);
  EXPECT_NEAR(box->sides[1]->localScale().x, 1 - 2 * fy, 1e-6f);
  EXPECT_NEAR(box->center->localScale().x, 1 - 2 * fx, 1e-6f);
  EXPECT_NEAR(box->center->localScale().y, 1 - 2 * fy, 1e-6f);
  // In the world the corner spans TIP_LENGTH on both axes.
  EXPECT_NEAR(box->tips[0]->lossyScale().x, BoxScaler::TIP_LENGTH, 1e-6f);
  EXPECT_NEAR(box->tips[0]->lossyScale().y, BoxScaler::TIP_LENGTH, 1e-6f);
}

TEST_F(BoxScalerTest, AThinBoxIsLaidOutWhenItWakesAndKeepsItsMiddle) {
  // Thinner than two corners: the pieces must not turn inside out.
  BoxScaler* box = MakeBox(0, {0.9f, 0.14f, 1});
  // At a height of 0.14 the corner's share is capped at MAX_TIP_SHARE, which leaves the middle a
  // positive size. The width of 0.9 needs no cap, so the corner keeps its full world length there.
  EXPECT_NEAR(box->tips[0]->localScale().y, BoxScaler::MAX_TIP_SHARE, 1e-6f);
  EXPECT_NEAR(box->center->localScale().y, 1 - 2 * BoxScaler::MAX_TIP_SHARE, 1e-6f);
  EXPECT_GT(box->sides[1]->localScale().x, 0.f);
  EXPECT_NEAR(box->tips[0]->lossyScale().x, BoxScaler::TIP_LENGTH, 1e-6f);
}

TEST_F(BoxScalerTest, DestroyedBoxesStopListening) {
  BoxScaler* box = MakeBox(0, {1, 1, 1});
  // Destroys at once, without waiting for a frame, so the box must have dropped its subscription
  // before the theme changes on the next line.
  world.DestroyImmediate(box->gameObject());
  visuals->NextVisualPreset();  // must not reach the destroyed box
  // Nothing is left to compare; getting here without a crash is the check.
  SUCCEED();
}

}  // namespace
}  // namespace game
