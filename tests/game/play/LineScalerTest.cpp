/*
 * Checks that a three-piece bar keeps both end caps at a fixed world length and gives the rest to
 * the middle, whether the bar is shortened or stretched.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/play/LineScaler.h"

namespace game {
namespace {

TEST(LineScalerTest, CapsKeepTheirWorldLengthAtAnyBarLength) {
  for (float length : {0.6f, 1.f, 3.5f}) {
    engine::World world;
    engine::GameObject* bar = world.CreateGameObject("Bar");
    bar->transform()->setLocalScale({length, 1, 1});
    auto* scaler = bar->AddComponent<LineScaler>();
    scaler->left = world.CreateGameObject("Left", bar->transform())->transform();
    scaler->center = world.CreateGameObject("Center", bar->transform())->transform();
    scaler->right = world.CreateGameObject("Right", bar->transform())->transform();
    scaler->Layout();
    // The bar's scale multiplies its children, so dividing by it first cancels out: at length 3.5
    // the cap is TIP_LENGTH / 3.5 locally and TIP_LENGTH in the world.
    float cap = LineScaler::TIP_LENGTH / length;
    EXPECT_NEAR(scaler->left->lossyScale().x, LineScaler::TIP_LENGTH, 1e-5f);
    EXPECT_NEAR(scaler->right->lossyScale().x, LineScaler::TIP_LENGTH, 1e-5f);
    EXPECT_NEAR(scaler->center->localScale().x, 1 - 2 * cap, 1e-5f);
    // A cap is centred half its length inside the bar's end, so its outer edge meets the end
    // exactly: at length 1 the left one sits at -0.5 + TIP_LENGTH / 2.
    EXPECT_NEAR(scaler->left->position().x, -length / 2 + LineScaler::TIP_LENGTH / 2, 1e-5f);
    EXPECT_NEAR(scaler->right->position().x, length / 2 - LineScaler::TIP_LENGTH / 2, 1e-5f);
  }
}

}  // namespace
}  // namespace game
