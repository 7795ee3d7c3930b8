/*
 * Simulates single bodies, and in one test a pile of them, to pin down how a Rigidbody2D and its
 * transform drive each other. Most tests create a Ball in the fixture's world, change the body or
 * the transform, advance with Steps or Frames and compare the result with a value worked out by
 * hand. Others check that bodies leave and rejoin queries, load from JSON, repeat a run exactly
 * and block a fresh start of the physics world while they exist.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Prefabs.h"

namespace engine::testing {
namespace {

using Rigidbody2DTest = PhysicsFixture;

TEST_F(Rigidbody2DTest, FallsUnderGravityAndWritesItsTransform) {
  GameObject* ball = Ball({0, 10});
  Steps(50);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // One second of fall: v = g t, and Box2D's semi-implicit Euler lands just below g t² / 2.
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
  EXPECT_NEAR(ball->transform()->position().y, 10 - 0.5f * 9.81f, 0.15f);
  // After a step the transform and the body must agree, since the body is the source of the new
  // pose.
  EXPECT_FLOAT_EQ(ball->transform()->position().y, rb->position().y);
}

TEST_F(Rigidbody2DTest, TransformMovedByCodeTeleportsTheBody) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  // The pose is written on the transform alone, and the next step has to carry it into the body
  // before simulating, or the body would overwrite it with its old pose.
  ball->transform()->setPosition({3, 4, 0});
  ball->transform()->setEulerAngles({0, 0, 90});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 3, 1e-5f);
  EXPECT_NEAR(rb->position().y, 4, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
}

TEST_F(Rigidbody2DTest, MovingTheParentMovesTheBody) {
  GameObject* level = world.CreateGameObject("Level");
  GameObject* ball = Ball({1, 1});
  // The ball stands at (1, 1) and its parent at the origin, so moving the parent by 10 puts the
  // ball at world x = 11 without its own local position being touched.
  ball->transform()->SetParent(level->transform());
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setBodyType(RigidbodyType2D::Kinematic);
  level->transform()->setPosition({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 11, 1e-5f);
  EXPECT_NEAR(ball->transform()->position().x, 11, 1e-5f);
}

TEST_F(Rigidbody2DTest, MovingAGrandparentAfterAStepMovesTheBody) {
  GameObject* level = world.CreateGameObject("Level");
  GameObject* group = world.CreateGameObject("Group", level->transform());
  GameObject* ball = Ball({1, 1});
  ball->transform()->SetParent(group->transform());
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setBodyType(RigidbodyType2D::Kinematic);
  // This step lets the body take in its first pose, so the move that follows has to be noticed as
  // a new change, two levels up the hierarchy.
  Steps(1);
  level->transform()->setPosition({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 11, 1e-5f);
  EXPECT_NEAR(ball->transform()->position().x, 11, 1e-5f);
}

TEST_F(Rigidbody2DTest, KinematicBodiesIgnoreGravityAndForces) {
  GameObject* anchor = Ball({0, 0}, 0.5f, RigidbodyType2D::Kinematic);
  auto* rb = anchor->GetComponent<Rigidbody2D>();
  // An impulse this strong would throw a dynamic body far off, so an exact zero position
  // afterwards shows that both it and gravity were ignored.
  rb->AddForceAtPosition({100, 0}, rb->position(), ForceMode2D::Impulse);
  Steps(10);
  EXPECT_EQ(rb->position(), Vector2(0, 0));
  EXPECT_TRUE(rb->isKinematic());
}

TEST_F(Rigidbody2DTest, MovePositionArrivesInOneStepAndLeavesTheVelocityAlone) {
  GameObject* platform = Ball({0, 0}, 0.5f, RigidbodyType2D::Kinematic);
  auto* rb = platform->GetComponent<Rigidbody2D>();
  rb->MovePosition({0.5f, 0.25f});
  rb->MoveRotation(30);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 0.25f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30, 1e-2f);
  // The body travels to its target within the step, yet the velocity that this takes must not
  // remain, or the next step would carry it beyond 0.5.
  EXPECT_EQ(rb->velocity(), Vector2(0, 0));
  Steps(1);
  EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
}

TEST_F(Rigidbody2DTest, MovePositionOfADynamicBodyIsNotPulledByGravity) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->MovePosition({1, 0});
  Steps(1);
  // With gravity at work, one step of 0.02 s would add 0.196 to the falling speed and drop the
  // ball by about 0.004, well over the tolerance of 0.0001.
  EXPECT_NEAR(rb->position().y, 0, 1e-4f);
  EXPECT_NEAR(rb->position().x, 1, 1e-4f);
  // Gravity is held off for the move alone, and the scale that callers see must still be 1
  // afterwards.
  EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
}

TEST_F(Rigidbody2DTest, MassIsAuthoredUnlessAutomatic) {
  GameObject* ball = Ball({0, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setMass(2);
  // The mass is read from the Box2D body without a step in between, so the setter has to pass it
  // on at once.
  EXPECT_NEAR(rb->existingBody()->GetMass(), 2, 1e-5f);
  rb->setUseAutoMass(true);
  // Density 1 over a circle of radius 0.5.
  EXPECT_NEAR(rb->mass(), 3.14159f * 0.25f, 1e-3f);
}

TEST_F(Rigidbody2DTest, ImpulsesChangeVelocityByImpulseOverMass) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  rb->setMass(2);
  // No step runs in this test, so impulses must change the velocity during the call: 4 / 2 = 2.
  rb->AddForceAtPosition({4, 0}, rb->position(), ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
  EXPECT_FLOAT_EQ(rb->angularVelocity(), 0);  // through the centre: no spin
  rb->AddForceAtPosition({0, 2}, {0.5f, 0}, ForceMode2D::Impulse);
  EXPECT_GT(rb->angularVelocity(), 0);  // pushed up on the right side: counter-clockwise
}

TEST_F(Rigidbody2DTest, ForceActsForOneStep) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  // The default mode is a force and not an impulse. With a mass of 1 it adds 50 * 0.02 = 1 to the
  // speed in the first step, and if it were still acting in the second the result would be 2.
  rb->AddForceAtPosition({50, 0}, rb->position());
  Steps(2);
  EXPECT_NEAR(rb->velocity().x, 50 * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(Rigidbody2DTest, DragSlowsTheBody) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  rb->setDrag(1000);
  rb->setVelocity({10, 0});
  Steps(1);
  // Box2D divides the speed by 1 + step * drag, here 1 + 0.02 * 1000 = 21, which leaves about
  // 0.476 of the initial 10.
  EXPECT_LT(rb->velocity().x, 10 / (1 + 0.02f * 1000) + 1e-3f);
}

TEST_F(Rigidbody2DTest, SleepAndWake) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Gravity is left on, so the ball staying at the origin for five steps is due to sleep alone.
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  Steps(5);
  EXPECT_EQ(rb->position(), Vector2(0, 0));
  rb->setVelocity({0, -0.1f});  // a push wakes it, as the gadgets do
  EXPECT_TRUE(rb->IsAwake());
  Steps(5);
  EXPECT_LT(rb->position().y, 0);
}

TEST_F(Rigidbody2DTest, NotSimulatedBodiesStayAndAreInvisibleToQueries) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setSimulated(false);
  Steps(5);
  EXPECT_EQ(rb->position(), Vector2(0, 0));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f).empty());
  // The query runs straight after the switch, with no step between them, so the body must be back
  // in the simulation immediately.
  rb->setSimulated(true);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 1u);
}

TEST_F(Rigidbody2DTest, DeactivatedObjectsLeaveTheSimulationAndComeBack) {
  GameObject* ball = Ball({0, 0});
  ball->SetActive(false);
  Steps(5);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f).empty());
  ball->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 1u);
}

TEST_F(Rigidbody2DTest, ColliderAddedBeforeTheBodyMovesOntoIt) {
  GameObject* go = world.CreateGameObject("Late");
  // The collider exists before there is a body to hold it, so adding the Rigidbody2D must move its
  // fixture over. Otherwise the collider would stay where it is while the body falls.
  go->AddComponent<CircleCollider2D>();
  auto* rb = go->AddComponent<Rigidbody2D>();
  EXPECT_EQ(go->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
  EXPECT_EQ(go->GetComponent<CircleCollider2D>()->fixtures().front()->GetBody(),
            rb->existingBody());
  Steps(10);
  EXPECT_LT(rb->position().y, 0);
}

TEST_F(Rigidbody2DTest, RunsInsideTheWorldFrameAtTheFixedStep) {
  GameObject* ball = Ball({0, 0});
  Frames(60);  // 1 s of frames at 0.02 s steps
  EXPECT_EQ(physics().stepCount(), 50);
  // A fall of one second covers about 4.9 units, so -4 leaves room for the integration error.
  EXPECT_LT(ball->transform()->position().y, -4);
}

TEST_F(Rigidbody2DTest, InterpolatedBodiesAreDrawnBetweenSteps) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
  rb->setVelocity({1, 0});
  world.Frame(0.03f);  // one step of 0.02 s and half of the next
  EXPECT_NEAR(rb->position().x, 0.02f, 1e-5f);
  // Drawn half way from the pose before the step to the one after it.
  EXPECT_NEAR(ball->transform()->position().x, 0.01f, 1e-4f);
  // The 0.01 s left over from the previous frame and this 0.01 s make up the second step of 0.02
  // s, which brings the body to 0.04.
  world.Frame(0.01f);
  EXPECT_NEAR(rb->position().x, 0.04f, 1e-5f);
}

TEST_F(Rigidbody2DTest, LoadsFromAuthoredData) {
  nlohmann::json entry = nlohmann::json::parse(R"({
    "name": "Anchor", "position": [0, 2],
    "components": [ { "type": "Rigidbody2D", "bodyType": "Kinematic", "drag": 2 },
                    { "type": "CircleCollider2D", "radius": 0.1, "isTrigger": true } ],
    "children": [ { "name": "Weight", "position": [0, -1],
      "components": [ { "type": "Rigidbody2D", "collisionDetectionMode": "Continuous" },
                      { "type": "BoxCollider2D", "size": [0.2, 0.2] },
                      { "type": "HingeJoint2D", "connectedBody": ".." } ] } ] })");
  GameObject* anchor = Prefabs::InstantiateJson(world, entry, "test");
  ASSERT_NE(anchor, nullptr) << Prefabs::lastError();
  auto* rb = anchor->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FLOAT_EQ(rb->drag(), 2);
  EXPECT_TRUE(anchor->GetComponent<CircleCollider2D>()->isTrigger());
  GameObject* weight = anchor->transform()->Find("Weight")->gameObject();
  EXPECT_EQ(weight->GetComponent<Rigidbody2D>()->collisionDetectionMode(),
            CollisionDetectionMode2D::Continuous);
  EXPECT_NE(weight->GetComponent<HingeJoint2D>()->joint(), nullptr);
  Steps(20);
  // The weight starts at world y = 2 - 1 = 1. Without the hinge to its parent it would fall about
  // 0.78 in these 20 steps.
  EXPECT_NEAR(weight->transform()->position().y, 1, 1e-3f);

  // A value that is no known body type must make the whole instantiation fail, with an error that
  // names the field, instead of loading with a default.
  entry["components"][0]["bodyType"] = "Floating";
  EXPECT_EQ(Prefabs::InstantiateJson(world, entry, "test"), nullptr);
  EXPECT_NE(Prefabs::lastError().find("bodyType"), std::string::npos) << Prefabs::lastError();
}

TEST_F(Rigidbody2DTest, SameInputsGiveTheSameSimulation) {
  auto run = [](std::vector<Vector2>& out) {
    World w;
    Time::Reset();
    PhysicsWorld2D& physics = w.service<PhysicsWorld2D>();
    GameObject* ground = w.CreateGameObject("Ground");
    ground->AddComponent<BoxCollider2D>()->setSize({20, 1});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
      GameObject* go = w.CreateGameObject("B");
      // Circles of radius 0.4 are stacked 0.9 apart, so none overlap at the start, and the
      // sideways shifts of 0, 0.3 and 0.6 make the pile topple into many contacts.
      go->transform()->setPosition({0.3f * static_cast<float>(i % 3), 1.f + 0.9f * i});
      bodies.push_back(go->AddComponent<Rigidbody2D>());
      go->AddComponent<CircleCollider2D>()->setRadius(0.4f);
    }
    for (int i = 0; i < 200; ++i) physics.Step(0.02f);
    for (Rigidbody2D* rb : bodies) out.push_back(rb->position());
  };
  std::vector<Vector2> first, second;
  run(first);
  run(second);
  // The positions are compared exactly, with no tolerance, because any difference in the order in
  // which contacts are solved would show up as a small deviation.
  EXPECT_EQ(first, second);
}

// A fresh start with bodies left would silently keep the old world's contact order: it is
// refused with an error naming what remains, and allowed once they are gone.
TEST_F(Rigidbody2DTest, StartingAfreshWithBodiesLeftIsAnError) {
  GameObject* ball = Ball({0, 2});
  GameObject* ground = Ground({0, 0});
  EXPECT_FALSE(physics().StartAfresh());
  // The assertion stops the test here if nothing was logged, as logged[0] is read below.
  ASSERT_EQ(logged.size(), 1u);
  // The ball counts as one body and one collider, and the ground adds a collider without a body.
  for (const char* part : {"1 body and 2 colliders", "'Ball'", "'Ground'"})
    EXPECT_NE(logged[0].find(part), std::string::npos) << logged[0];

  world.DestroyImmediate(ball);
  world.DestroyImmediate(ground);
  logged.clear();
  EXPECT_TRUE(physics().StartAfresh());
  EXPECT_TRUE(logged.empty());
}

}  // namespace
}  // namespace engine::testing
