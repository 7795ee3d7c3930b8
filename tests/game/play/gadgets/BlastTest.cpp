/*
 * Checks the blasts of bombs and of hard impacts, which push nearby bodies and crush cans.
 * Explosions are called directly and collisions are built by hand, so impulse and place are exact.
 * The order is always to spawn, settle and then blast. ImpactTest builds on the bomb fixture and
 * adds a ball with ImpactForce, a platform and a can to hit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/play/PlayWorld.h"
#include "game/play/Target.h"
#include "game/play/gadgets/Bomb.h"
#include "game/play/gadgets/ImpactForce.h"

namespace game {
namespace {

class BlastTest : public ::testing::Test {
 protected:
  Bomb* SpawnBomb(engine::Vector2 at) {
    engine::GameObject* bomb = play.Spawn("templates/bomb.json", at);
    bomb->GetComponent<engine::Rigidbody2D>()->setGravityScale(0);
    return bomb->GetComponent<Bomb>();
  }
  // Without gravity, the speed a body has after a blast came from the blast alone.
  engine::Rigidbody2D* Body(engine::Vector2 at, float mass) {
    engine::Rigidbody2D* body = play.Ball(at);
    body->setGravityScale(0);
    body->setMass(mass);
    return body;
  }

  // Runs the first physics step, which moves the new bodies to where they were put.
  void Settle() { play.Frames(2); }

  PlayWorld play;
};

TEST_F(BlastTest, BombsInTheBlastFollowAfterQuarterSecondThenATenthEach) {
  Bomb* first = SpawnBomb({0, 0});
  std::vector<Bomb*> others = {SpawnBomb({0.5f, 0}), SpawnBomb({-0.5f, 0}), SpawnBomb({0, 0.5f})};
  Settle();
  first->Explode();
  // -1 marks a bomb that has not gone off; only the first frame that finds it exploded is
  // recorded.
  std::vector<float> wentOff(others.size(), -1);
  for (int frame = 1; frame <= 40; ++frame) {
    play.Frames(1);
    for (size_t i = 0; i < others.size(); ++i)
      if (wentOff[i] < 0 && others[i]->exploded) wentOff[i] = frame / 60.f;
  }
  // The times are matched by index, so the order in which the bombs go off is tested too. The
  // tolerance of one and a half frames allows for delays that end between two frames.
  const float expected[] = {0.25f, 0.35f, 0.45f};
  for (size_t i = 0; i < others.size(); ++i) EXPECT_NEAR(wentOff[i], expected[i], 1.5f / 60) << i;
  EXPECT_EQ(play.Played("bombExplosion"), 4);
}

TEST_F(BlastTest, EveryBodyGainsTheSameSpeedAwayFromTheCentreWhateverItsMass) {
  Bomb* bomb = SpawnBomb({0, 0});
  engine::Rigidbody2D* heavy = Body({0.6f, 0}, 2.f);
  engine::Rigidbody2D* light = Body({0, -0.4f}, 0.5f);
  engine::Rigidbody2D* far = Body({2.5f, 0}, 1.f);
  Settle();
  bomb->Explode();
  // The force is the speed gained. Used as an impulse it would be divided by mass, giving half of
  // it at mass 2 and double at mass 0.5. Nor does distance matter within the blast: 0.6 and 0.4
  // units give the same speed.
  EXPECT_NEAR(heavy->velocity().x, bomb->force, 1e-3f);
  EXPECT_NEAR(heavy->velocity().y, 0, 1e-3f);
  EXPECT_NEAR(light->velocity().y, -bomb->force, 1e-3f);
  EXPECT_EQ(far->velocity(), engine::Vector2(0, 0));
  EXPECT_FALSE(bomb->rb->simulated());
}

TEST_F(BlastTest, ACanInsideTheBlastIsCrushedAndOneOutsideIsUntouched) {
  Bomb* bomb = SpawnBomb({0, 0});
  auto* inside = play.Spawn("templates/can.json", {0.7f, 0})->GetComponent<Target>();
  auto* outside = play.Spawn("templates/can.json", {2.5f, 0})->GetComponent<Target>();
  for (Target* can : {inside, outside})
    can->GetComponent<engine::Rigidbody2D>()->setGravityScale(0);
  Settle();
  bomb->Explode();
  EXPECT_TRUE(inside->crushed);
  EXPECT_GT(inside->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
  EXPECT_FALSE(outside->crushed);
  EXPECT_EQ(play.Played("canCrush"), 1);
}

TEST_F(BlastTest, ABombGoesOffOnceAndOnlyOnItsTriggerLayers) {
  Bomb* bomb = SpawnBomb({0, 0});
  // Only layer 8 may set the bomb off, so this test relies on the platform template lying on
  // another layer.
  bomb->triggerLayers = 1 << 8;
  engine::GameObject* platform = play.Spawn("templates/platform_box.json", {0, -0.27f});
  Settle();
  engine::Collision2D touch;
  touch.collider = platform->GetComponent<engine::Collider2D>();
  bomb->OnCollisionEnter2D(touch);
  EXPECT_FALSE(bomb->exploded);
  // A direct call does not ask for a trigger layer, and the second one must do nothing.
  bomb->Explode();
  bomb->Explode();
  EXPECT_EQ(play.Played("bombExplosion"), 1);
}

class ImpactTest : public BlastTest {
 protected:
  void SetUp() override {
    // The component's own thresholds, not a template's.
    impact = play.Ball({0, 0})->gameObject()->AddComponent<ImpactForce>();
    impact->specialLayerMask = 1 << 9;
    platform = play.Spawn("templates/platform_box.json", {0, -1});
    can = play.Spawn("templates/can.json", {3, -1});
    Settle();
  }
  // Builds a collision with a single contact; the collision and the contact both name the touched
  // collider.
  engine::Collision2D Hit(engine::GameObject* touched, float impulse, engine::Vector2 point) {
    engine::Collision2D hit;
    hit.collider = touched->GetComponent<engine::Collider2D>();
    engine::ContactPoint2D contact;
    contact.point = point;
    contact.normalImpulse = impulse;
    contact.collider = hit.collider;
    hit.contacts.push_back(contact);
    return hit;
  }

  ImpactForce* impact = nullptr;
  engine::GameObject* platform = nullptr;
  engine::GameObject* can = nullptr;
};

TEST_F(ImpactTest, HardHitsBlastAndEachHitPlaysItsTier) {
  struct Case {
    bool onCan;
    float impulse;
    bool blast;
    const char* sound;
  };
  // Blast and sound have separate thresholds. A platform hit of 5 blasts but is silent, while a
  // can hit of 1.5 sounds but does not blast.
  const Case cases[] = {
      {false, 4.9f, false, nullptr},         {false, 5.f, true, nullptr},
      {false, 30.f, true, "ballPlatformLo"}, {false, 71.f, true, "ballPlatformMid"},
      {false, 120.f, true, "ballPlatformHi"}, {true, 1.5f, false, "ballCanLo"},
      {true, 3.5f, false, "ballCanMid"},     {true, 6.f, true, "ballCanHi"},
  };
  const char* every[] = {"ballPlatformLo", "ballPlatformMid", "ballPlatformHi",
                         "ballCanLo",      "ballCanMid",      "ballCanHi"};
  float x = 0;
  for (const Case& c : cases) {
    // Each hit has its own x, so lastPoint.x equals it only if this very hit blasted. At y = 5 the
    // blasts are 6 units away from the platform and the can.
    x += 0.01f;
    impact->OnCollisionEnter2D(Hit(c.onCan ? can : platform, c.impulse, {x, 5}));
    EXPECT_EQ(impact->lastPoint.x == x, c.blast) << c.impulse;
    // All six sounds are asked for after each hit, so a second tier playing along would fail.
    // Played starts its count anew when read, which keeps the cases apart.
    for (const char* sound : every)
      EXPECT_EQ(play.Played(sound), c.sound && std::string(c.sound) == sound ? 1 : 0)
          << c.impulse << " " << sound;
  }
}

TEST_F(ImpactTest, ABlastPushesAndCrushesWhatIsNearAndNothingWhenOff) {
  engine::Rigidbody2D* near = Body({0.5f, 5}, 1.f);
  auto* nearCan = play.Spawn("templates/can.json", {-0.4f, 5})->GetComponent<Target>();
  nearCan->GetComponent<engine::Rigidbody2D>()->setGravityScale(0);
  Settle();
  // The same hit is made with the component off and then on, so the switch is the only difference
  // between the two results.
  impact->on = false;
  impact->OnCollisionEnter2D(Hit(platform, 50, {0, 5}));
  EXPECT_EQ(near->velocity(), engine::Vector2(0, 0));
  impact->on = true;
  impact->OnCollisionEnter2D(Hit(platform, 50, {0, 5}));
  EXPECT_GT(near->velocity().x, 0);
  EXPECT_TRUE(nearCan->crushed);
}

}  // namespace
}  // namespace game
