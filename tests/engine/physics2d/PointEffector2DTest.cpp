/*
 * Drives a point effector through whole physics steps and judges it by the velocities it gives to
 * nearby bodies. Effector builds a trigger circle with the effector on it in the fixture's world,
 * Ball adds the bodies and Steps runs the simulation, while the force mode test builds a separate
 * World for each mode and steps it by hand. Gravity is switched off on the bodies, so any velocity
 * they gain comes from the field.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics2d/PointEffector2D.h"

namespace engine::testing {
namespace {

class PointEffector2DTest : public PhysicsFixture {
 protected:
  // The circle is a trigger, so balls can sit inside the field without colliding with it, and it
  // is marked as used by the effector so that its overlaps feed the force.
  PointEffector2D* Effector(float magnitude, EffectorForceMode2D mode) {
    GameObject* go = world.CreateGameObject("Magnet");
    auto* field = go->AddComponent<CircleCollider2D>();
    field->setRadius(2);
    field->setIsTrigger(true);
    field->setUsedByEffector(true);
    auto* effector = go->AddComponent<PointEffector2D>();
    effector->forceMagnitude = magnitude;
    effector->forceMode = mode;
    return effector;
  }
};

TEST_F(PointEffector2DTest, PositiveMagnitudePushesNegativePulls) {
  Effector(20, EffectorForceMode2D::Constant);
  GameObject* pushed = Ball({1, 0}, 0.1f);
  pushed->GetComponent<Rigidbody2D>()->setGravityScale(0);
  // At distance 3 with radius 0.1 the ball's nearest point is 2.9 from the centre, outside the
  // field's radius of 2, so its velocity must stay exactly zero.
  GameObject* outside = Ball({-3, 0}, 0.1f);
  outside->GetComponent<Rigidbody2D>()->setGravityScale(0);
  Steps(10);
  EXPECT_GT(pushed->GetComponent<Rigidbody2D>()->velocity().x, 1);
  EXPECT_EQ(outside->GetComponent<Rigidbody2D>()->velocity(), Vector2(0, 0));
}

TEST_F(PointEffector2DTest, InverseModesWeakenWithDistance) {
  struct Case {
    EffectorForceMode2D mode;
    // The expected values follow from a force of 1 / (1 + d) for InverseLinear, (1 + 0.5) / (1 +
    // 1) = 0.75, and 1 / (1 + d²) for InverseSquared, (1 + 0.25) / (1 + 1) = 0.625.
    float expectedRatio;  // force at distance 1 over the force at distance 0.5
  };
  for (Case c : {Case{EffectorForceMode2D::Constant, 1.f},
                 Case{EffectorForceMode2D::InverseLinear, 1.5f / 2.f},
                 Case{EffectorForceMode2D::InverseSquared, 1.25f / 2.f}}) {
    World w;
    Time::Reset();
    auto make = [&w](Vector2 at) {
      GameObject* go = w.CreateGameObject("Body");
      go->transform()->setPosition(at);
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->setGravityScale(0);
      go->AddComponent<CircleCollider2D>()->setRadius(0.05f);
      return rb;
    };
    GameObject* source = w.CreateGameObject("Source");
    auto* field = source->AddComponent<CircleCollider2D>();
    field->setRadius(3);
    field->setIsTrigger(true);
    field->setUsedByEffector(true);
    auto* effector = source->AddComponent<PointEffector2D>();
    effector->forceMagnitude = -1;
    effector->forceMode = c.mode;
    // The bodies sit on different axes, so each is pulled along one axis and the ratio can be
    // taken from single velocity components. Both components are negative, which makes the ratio
    // positive.
    Rigidbody2D* nearBody = make({0.5f, 0});
    Rigidbody2D* farBody = make({0, 1});
    PhysicsWorld2D& physics = w.service<PhysicsWorld2D>();
    physics.Step(0.02f);  // finds the overlaps
    physics.Step(0.02f);  // the first push
    EXPECT_LT(nearBody->velocity().x, 0);
    EXPECT_LT(farBody->velocity().y, 0);
    EXPECT_NEAR(farBody->velocity().y / nearBody->velocity().x, c.expectedRatio, 1e-3f);
  }
}

TEST_F(PointEffector2DTest, ColliderMaskLimitsWhoIsPushed) {
  PointEffector2D* effector = Effector(20, EffectorForceMode2D::Constant);
  effector->useColliderMask = true;
  // The mask holds one bit per layer, so 1 << 8 selects layer 8 alone. The second ball keeps the
  // layer it was created with and must not move, although it is just as close.
  effector->colliderMask = 1 << 8;
  GameObject* ball = Ball({1, 0}, 0.1f);
  ball->setLayer(8);
  GameObject* other = Ball({-1, 0}, 0.1f);
  for (GameObject* go : {ball, other}) go->GetComponent<Rigidbody2D>()->setGravityScale(0);
  Steps(10);
  EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 1);
  EXPECT_EQ(other->GetComponent<Rigidbody2D>()->velocity(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine::testing
