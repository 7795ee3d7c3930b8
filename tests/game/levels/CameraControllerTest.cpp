/*
 * Checks where the camera of the real rig preset stands after level loads, shakes and resets, and
 * whether the play area fits its view. The fixture builds a world with the engine systems, a level
 * controller that only holds the current level, and the rig. Tests put a level into that
 * controller and raise its loaded event by hand, then compare the camera's local position with the
 * start position. Time, tweens and the static helper are shared by the whole process, so they are
 * reset around the tests.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineSystems.h"
#include "engine/math/ExpectNear.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/services/StaticHelper.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelController.h"

namespace game {
namespace {

// Stands in for a level root: the camera reads only its authored offset.
class OffsetLevel : public engine::Component {
 public:
  float camOffset = 0;
  void describe(engine::FieldVisitor& v) override { v.field("camOffset", camOffset); }
};
SNIP_REGISTER_COMPONENT(OffsetLevel);

using engine::testing::ExpectNear;

class CameraControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::tween::Reset();
    engine::InstallEngineSystems(world);
    StaticHelper::levelController.reset();
    // An inactive level controller holds the current level without loading any level list.
    engine::GameObject* holder = world.CreateGameObject("Levels");
    holder->SetActive(false);
    levels = holder->AddComponent<LevelController>();
    StaticHelper::levelController = levels;
    rig = engine::Prefabs::Instantiate(world, "presets/camera_rig.json");
    ASSERT_NE(rig, nullptr);
    cameras = rig->GetComponent<CameraController>();
  }
  // The static pointer and the tween state outlive the fixture's world, so they are cleared before
  // the next test can meet objects of a destroyed world.
  void TearDown() override {
    StaticHelper::levelController.reset();
    engine::tween::Reset();
  }
  engine::Transform* camera() { return cameras->cam->transform(); }
  // The current level must be set before the event is raised, since the offset is looked up on
  // that level when the camera reacts.
  void LoadLevel(float offset) {
    engine::GameObject* level = world.CreateGameObject("35");
    level->AddComponent<OffsetLevel>()->camOffset = offset;
    levels->currentLevel = level;
    levels->OnLevelLoaded();
  }
  // Time advances in whole frames of 1/60 s, rounded up: Run(0.02f) gives two frames, about 0.033
  // s.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60) world.Frame(1.f / 60);
  }
  engine::World world;
  engine::GameObject* rig = nullptr;
  LevelController* levels = nullptr;
  CameraController* cameras = nullptr;
};

TEST_F(CameraControllerTest, LevelOffsetMovesTheCameraBackAlongItsView) {
  ASSERT_TRUE(cameras->cam && cameras->uiCam);
  LoadLevel(0);
  ExpectNear(camera()->localPosition(), CameraController::CAM_START_POS);
  LoadLevel(2);
  // The offset runs against the view direction, not along a world axis. The camera looks down, so
  // moving 2 units back also raises it.
  engine::Vector3 back = CameraController::CAM_START_POS - camera()->forward() * 2.f;
  ExpectNear(camera()->localPosition(), back);
  EXPECT_GT(camera()->localPosition().y, CameraController::CAM_START_POS.y);  // back and up
  // Without a current level the offset counts as 0, so the 2 units of the last level must not
  // linger.
  levels->currentLevel.reset();
  levels->OnLevelLoaded();
  ExpectNear(camera()->localPosition(), CameraController::CAM_START_POS);
}

TEST_F(CameraControllerTest, ASecondShakeFinishesTheFirstAtOnce) {
  LoadLevel(0);
  cameras->Shake(1.f);
  Run(0.05f);
  EXPECT_GT(engine::Vector3::Distance(camera()->localPosition(), CameraController::CAM_START_POS),
            1e-3f);
  cameras->Shake(0.05f);
  // No frame has run since the second call, so only finishing the first shake at once can have put
  // the camera back. Otherwise the new shake would start from a displaced position and end there.
  ExpectNear(camera()->localPosition(), CameraController::CAM_START_POS);
  EXPECT_TRUE(engine::tween::IsTweening(camera()));
  Run(0.02f);
  // The bound is the 0.05 given to the second shake plus a little room for rounding.
  EXPECT_LE(engine::Vector3::Distance(camera()->localPosition(), CameraController::CAM_START_POS),
            0.051f);
  Run(0.2f);
  EXPECT_FALSE(engine::tween::IsTweening(camera()));
  ExpectNear(camera()->localPosition(), CameraController::CAM_START_POS);
}

TEST_F(CameraControllerTest, ResetStopsTweensAndReturnsToTheStart) {
  LoadLevel(1.5f);
  cameras->TestShake();
  Run(0.03f);
  cameras->Reset();
  EXPECT_FALSE(engine::tween::IsTweening(camera()));
  // The level's offset of 1.5 is dropped as well: the reset goes to the plain start position, not
  // to the place the level asked for.
  ExpectNear(camera()->localPosition(), CameraController::CAM_START_POS);
}

TEST_F(CameraControllerTest, ThePlayAreaIsVisibleOnEveryPortraitAspect) {
  // LEVEL_VISIBLE_WIDTH x LEVEL_VISIBLE_HEIGHT (2.4 x 4) around the level's centre.
  const engine::Vector3 corners[] = {{-1.2f, -2, 0}, {1.2f, -2, 0}, {-1.2f, 2, 0}, {1.2f, 2, 0}};
  // Width over height goes from 0.5625 down to about 0.43, and the narrowest is the hardest for
  // the side edges. The last size has the same aspect as 1080 x 2160 at half the resolution.
  const int sizes[][2] = {{1080, 1920}, {1080, 2160}, {1080, 2340}, {1080, 2520}, {540, 1080}};
  LoadLevel(0);
  for (const auto& size : sizes) {
    cameras->cam->SetTargetSize(size[0], size[1]);
    for (engine::Vector3 corner : corners) {
      engine::Vector3 v = cameras->cam->WorldToViewportPoint(corner);
      // Viewport coordinates run from 0 to 1 across the picture, so each corner must keep 2
      // percent of the size clear at every edge.
      EXPECT_GT(v.x, 0.02f) << size[0] << "x" << size[1];
      EXPECT_LT(v.x, 0.98f) << size[0] << "x" << size[1];
      EXPECT_GT(v.y, 0.02f) << size[0] << "x" << size[1];
      EXPECT_LT(v.y, 0.98f) << size[0] << "x" << size[1];
    }
  }
}

}  // namespace
}  // namespace game
