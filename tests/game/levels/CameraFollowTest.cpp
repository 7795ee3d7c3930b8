#include <gtest/gtest.h>

#include "engine/math/ExpectNear.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/levels/CameraFollow.h"

namespace game {
namespace {

using engine::testing::ExpectNear;

class CameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    target = world.CreateGameObject("Target")->transform();
    follow = world.CreateGameObject("Follower")->AddComponent<CameraFollow>();
    follow->transform()->setPosition({0, 2, -10});
    follow->Target = target;
    follow->lookAt = false;
  }
  engine::World world;
  engine::Transform* target = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, FollowsEachAxisWithItsStrengthFromTheStart) {
  follow->Recalculate();
  ExpectNear(follow->distance, {0, 2, -10});
  follow->_FollowYStrength = 0.5f;
  follow->_FollowZ = false;
  world.Frame(1.f / 60);  // Start records the start position
  target->setPosition({3, 4, 7});
  world.Frame(1.f / 60);
  // x: all the way; y: half way from the start; z: stays.
  ExpectNear(follow->transform()->position(), {3, 2 + (6 - 2) * 0.5f, -10});
}

TEST_F(CameraFollowTest, SlowFollowMovesPartWayWithoutPassingTheGoal) {
  follow->_FollowSpeed = 6;  // 6 x 1/60: a tenth of the gap per frame
  world.Frame(1.f / 60);
  follow->distance = {};
  target->setPosition({10, 2, -10});
  world.Frame(1.f / 60);
  EXPECT_NEAR(follow->transform()->position().x, 1.f, 1e-3f);
  for (int i = 0; i < 600; ++i) world.Frame(1.f / 60);
  EXPECT_LE(follow->transform()->position().x, 10.f + 1e-4f);
  EXPECT_NEAR(follow->transform()->position().x, 10.f, 1e-2f);
}

TEST_F(CameraFollowTest, LooksAtTheTargetScaledByStrength) {
  follow->lookAt = true;
  follow->_FollowX = follow->_FollowY = follow->_FollowZ = false;
  target->setPosition({0, 2 - 10, 0});  // 45 degrees below, straight ahead
  world.Frame(1.f / 60);
  engine::Vector3 e = follow->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 45, 1e-2f);
  follow->_LookAtStrength = 0.5f;
  target->setPosition({10, 2, -10 + 10 * 0.0001f});  // to the right: yaw 90
  follow->Reposition();
  EXPECT_NEAR(follow->transform()->eulerAngles().y, 45, 0.1f);
  follow->Target.reset();
  follow->Reposition();  // nothing to follow: nothing happens
}

}  // namespace
}  // namespace game
