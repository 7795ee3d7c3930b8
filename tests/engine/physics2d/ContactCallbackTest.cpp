/*
 * Tests which contact and trigger callbacks a component receives, how often, and what the
 * collision data says. Recorder components are attached to the objects, the fixture steps the
 * physics, and the tests then read the recorded events. Both sides of a contact are checked, as
 * are ignored layers, objects destroyed during or between steps, and the rule that a type hears
 * only the hooks it overrides.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::testing {
namespace {

// Records every contact and trigger callback it receives.
class ContactRecorder : public Component {
 public:
  std::vector<std::string> events;
  // Copies, so that a test can read the contact data after the callback has returned.
  std::vector<Collision2D> collisions;
  // Plain pointers, good for comparing while the colliders still exist.
  std::vector<Collider2D*> triggerOthers;
  // When set, the other object is destroyed from inside the callback, while the physics step is
  // still running.
  bool destroyOtherOnEnter = false;
  void OnCollisionEnter2D(const Collision2D& c) override {
    events.push_back("enter");
    // Recorded before the destruction below, after which the other object is gone.
    collisions.push_back(c);
    if (destroyOtherOnEnter) DestroyImmediate(c.gameObject());
  }
  void OnCollisionStay2D(const Collision2D&) override { events.push_back("stay"); }
  void OnCollisionExit2D(const Collision2D&) override { events.push_back("exit"); }
  void OnTriggerEnter2D(Collider2D* other) override {
    events.push_back("trigger-enter");
    triggerOthers.push_back(other);
  }
  void OnTriggerStay2D(Collider2D*) override { events.push_back("trigger-stay"); }
  void OnTriggerExit2D(Collider2D*) override { events.push_back("trigger-exit"); }
  // Matches the whole name, so "enter" does not count "trigger-enter".
  int count(const std::string& what) const {
    return static_cast<int>(std::count(events.begin(), events.end(), what));
  }
};

// Hears stays alone; its subclass inherits that one override.
class StayCounter : public Component {
 public:
  int stays = 0;
  void OnCollisionStay2D(const Collision2D&) override { ++stays; }
};
// Declares no hook of its own, so the override has to be found through the base class.
class InheritedStayCounter : public StayCounter {};

using ContactCallbackTest = PhysicsFixture;

TEST_F(ContactCallbackTest, EnterOnceThenStayThenExit) {
  GameObject* ground = Ground({0, 0});
  // The ground's top is at 0.5 and the radius is 0.5, so the ball comes to rest at y = 1. Starting
  // at 1.2 it drops 0.2 and has most of the 60 steps left for stays.
  GameObject* ball = Ball({0, 1.2f});
  auto* ballEvents = ball->AddComponent<ContactRecorder>();
  auto* groundEvents = ground->AddComponent<ContactRecorder>();
  Steps(60);
  EXPECT_EQ(ballEvents->count("enter"), 1);
  EXPECT_EQ(groundEvents->count("enter"), 1);
  EXPECT_GT(ballEvents->count("stay"), 10);
  EXPECT_EQ(ballEvents->count("exit"), 0);

  // Moving the transform lifts the ball away at once; a single step is enough for both sides to
  // hear the exit.
  ball->transform()->setPosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(ballEvents->count("exit"), 1);
  EXPECT_EQ(groundEvents->count("exit"), 1);
}

TEST_F(ContactCallbackTest, TheCollisionIsSeenFromTheReceiver) {
  GameObject* ground = Ground({0, 0});
  GameObject* ball = Ball({0, 3});
  auto* ballEvents = ball->AddComponent<ContactRecorder>();
  auto* groundEvents = ground->AddComponent<ContactRecorder>();
  Steps(60);
  ASSERT_EQ(ballEvents->collisions.size(), 1u);
  const Collision2D& hit = ballEvents->collisions[0];
  // From the receiver's view, otherCollider is its own collider and collider is the one it hit.
  // The same holds for the two rigidbody fields.
  EXPECT_EQ(hit.otherCollider.get(), ball->GetComponent<Collider2D>());
  EXPECT_EQ(hit.collider.get(), ground->GetComponent<Collider2D>());
  // The ground has a collider but no rigidbody, so this one is null.
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
  EXPECT_EQ(hit.otherRigidbody.get(), ball->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hit.gameObject(), ground);
  ASSERT_GE(hit.contactCount(), 1);
  // The ground pushes the ball up; the ball fell ~2 units: impact speed ~sqrt(2 g h).
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-4f);
  EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.02f);
  EXPECT_GT(hit.contacts[0].normalImpulse, 0);
  // About 6.26. The sign is positive although the ball falls, because the velocity is the other
  // side's minus the receiver's: 0 - (-6.26). The tolerance allows for moving in discrete steps.
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.f), 0.4f);

  ASSERT_EQ(groundEvents->collisions.size(), 1u);
  const Collision2D& seen = groundEvents->collisions[0];
  // The ground gets the same contact mirrored, with normal and relative velocity reversed.
  EXPECT_NEAR(seen.contacts[0].normal.y, -1, 1e-4f);
  EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
  EXPECT_EQ(seen.gameObject(), ball);
}

TEST_F(ContactCallbackTest, ChildCollidersReportToTheirObjectAndTheBodyObject) {
  Ground({0, 0});
  GameObject* body = world.CreateGameObject("Body");
  body->transform()->setPosition({0, 1.5f});
  body->AddComponent<Rigidbody2D>();
  GameObject* part = world.CreateGameObject("Part", body->transform());
  part->transform()->setLocalPosition({0, -0.5f, 0});
  // The only collider is on the child, at world y = 1, while the rigidbody is on the parent. One
  // contact must therefore reach both objects, once each.
  part->AddComponent<CircleCollider2D>()->setRadius(0.25f);
  auto* bodyEvents = body->AddComponent<ContactRecorder>();
  auto* partEvents = part->AddComponent<ContactRecorder>();
  Steps(60);
  EXPECT_EQ(bodyEvents->count("enter"), 1);
  EXPECT_EQ(partEvents->count("enter"), 1);
}

TEST_F(ContactCallbackTest, TriggersReportEnterAndExitWithoutPushing) {
  // The zone spans y from -0.5 to 0.5. The ball starts above it and must fall through and out the
  // other side, giving one enter and one exit.
  GameObject* zone = Ground({0, 0}, {4, 1});
  zone->GetComponent<Collider2D>()->setIsTrigger(true);
  GameObject* ball = Ball({0, 2}, 0.25f);
  auto* zoneEvents = zone->AddComponent<ContactRecorder>();
  auto* ballEvents = ball->AddComponent<ContactRecorder>();
  Steps(100);
  EXPECT_LT(ball->transform()->position().y, -3);
  EXPECT_EQ(zoneEvents->count("trigger-enter"), 1);
  EXPECT_EQ(zoneEvents->count("trigger-exit"), 1);
  EXPECT_GT(zoneEvents->count("trigger-stay"), 0);
  // A trigger raises only the trigger callbacks, not the collision ones.
  EXPECT_EQ(zoneEvents->count("enter"), 0);
  ASSERT_EQ(zoneEvents->triggerOthers.size(), 1u);
  EXPECT_EQ(zoneEvents->triggerOthers[0], ball->GetComponent<Collider2D>());
  // The ball is told as well, though its own collider is not a trigger.
  EXPECT_EQ(ballEvents->count("trigger-enter"), 1);
}

TEST_F(ContactCallbackTest, IgnoredLayersPassThrough) {
  physics().layers().SetIgnore(8, 9, true);
  GameObject* ground = Ground({0, 0});
  ground->setLayer(9);
  GameObject* ball = Ball({0, 1.2f});
  ball->setLayer(8);
  auto* events = ball->AddComponent<ContactRecorder>();
  Steps(60);
  // Had the layers collided, the ball would have come to rest at y = 1.
  EXPECT_LT(ball->transform()->position().y, -1);
  EXPECT_TRUE(events->events.empty());
}

TEST_F(ContactCallbackTest, DestroyingTheOtherObjectInACallbackIsSafe) {
  GameObject* ground = Ground({0, 0});
  auto* groundEvents = ground->AddComponent<ContactRecorder>();
  groundEvents->destroyOtherOnEnter = true;
  GameObject* ball = Ball({0, 1.2f}, 0.25f);
  auto* ballEvents = ball->AddComponent<ContactRecorder>();
  // ball and ballEvents dangle once the ground's callback has destroyed the ball, so the outcome
  // is read through Ref handles. groundEvents stays usable because the ground survives.
  Ref<GameObject> ballRef = ball;
  Ref<ContactRecorder> ballEventsRef = ballEvents;
  Steps(60);
  EXPECT_EQ(groundEvents->count("enter"), 1);
  EXPECT_FALSE(ballRef);
  EXPECT_FALSE(ballEventsRef);
  // The survivor still gets its exit, so enters and exits stay paired even when the other object
  // is gone.
  EXPECT_EQ(groundEvents->count("exit"), 1);
}

TEST_F(ContactCallbackTest, ADestroyedColliderSendsExitToTheOneLeft) {
  GameObject* ground = Ground({0, 0});
  GameObject* ball = Ball({0, 1.2f});
  auto* groundEvents = ground->AddComponent<ContactRecorder>();
  Steps(40);
  ASSERT_EQ(groundEvents->count("enter"), 1);
  // Destroyed between steps this time; the exit has arrived by the end of the next step.
  world.DestroyImmediate(ball);
  Steps(1);
  EXPECT_EQ(groundEvents->count("exit"), 1);
}

// Contacts reach only the components whose type has the hook, an override inherited from a
// base included.
TEST_F(ContactCallbackTest, EachHookReachesTheTypesThatOverrideIt) {
  GameObject* ground = Ground({0, 0});
  GameObject* ball = Ball({0, 1.2f});
  auto* stays = ball->AddComponent<StayCounter>();
  auto* inherited = ball->AddComponent<InheritedStayCounter>();
  auto* everything = ball->AddComponent<ContactRecorder>();
  // contactHooks is a set of bits, one for each kind of callback the type overrides, so
  // StayCounter has the stay bit alone.
  EXPECT_EQ(stays->contactHooks(), kCollisionStayHook);
  EXPECT_EQ(inherited->contactHooks(), kCollisionStayHook);
  EXPECT_EQ(everything->contactHooks(), kEveryContactHook);
  // The collider is a component too, but overrides none of the hooks.
  EXPECT_EQ(ground->GetComponent<Collider2D>()->contactHooks(), 0u);
  Steps(60);
  // All three components sit on the same ball and so must hear the same stays; a difference would
  // mean a call was lost or doubled.
  EXPECT_EQ(stays->stays, everything->count("stay"));
  EXPECT_EQ(inherited->stays, everything->count("stay"));
  EXPECT_GT(stays->stays, 10);
}

}  // namespace
}  // namespace engine::testing
