/*
 * Drives particle systems by hand and counts what is alive after known amounts of time. The
 * fixture makes a quiet system with no rate emission, one second of life and a fixed seed, and
 * each test switches on just what it studies. Simulate advances one system directly, while the
 * awake test goes through the world's frame. Counts, bounds and the playing state are what the
 * tests look at.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Time is reached through static calls, so its state would otherwise carry over from one test to
  // the next.
  void SetUp() override { Time::Reset(); }
  ParticleSystem* Make(bool playOnAwake = false) {
    GameObject* o = world.CreateGameObject("Particles");
    // The object stays inactive while the fields are set, so playOnAwake and the other values are
    // in place before activation can act on them.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->rateOverTime = 0;
    ps->startLifetime = 1.f;
    ps->looping = false;
    ps->duration = 1;
    ps->randomSeed = 7;
    o->SetActive(true);
    return ps;
  }
  World world;
};

TEST_F(ParticleSystemTest, BurstsEmitOncePerCycleAndParticlesDieAtTheirLifetime) {
  ParticleSystem* ps = Make();
  // A burst gives its time, count, cycles and interval. The second one emits 3 particles at 0.5 s
  // and 3 more at 0.6 s.
  ps->bursts = {{0, 12, 1, 0.01f}, {0.5f, 3, 2, 0.1f}};
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 12);
  ps->Simulate(0.5f);  // time 0.6: both cycles of the second burst
  // 12 from the first burst plus two cycles of 3.
  EXPECT_EQ(ps->particleCount(), 18);
  ps->Simulate(0.45f);  // the first burst is 1.05 s old
  // The first 12 have outlived their one second, while the 6 later ones are at most 0.55 s old.
  EXPECT_EQ(ps->particleCount(), 6);
  ps->Simulate(1.f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateEmissionFollowsTheSwitchAndStop) {
  ParticleSystem* ps = Make();
  ps->rateOverTime = 10;
  ps->looping = true;
  // With such a long life nothing dies during the test, so a change in the count can come from
  // emission or clearing alone.
  ps->startLifetime = 100.f;
  ps->Play();
  ps->Simulate(1.f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->SetEmissionEnabled(false);
  ps->Simulate(1.f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->SetEmissionEnabled(true);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  // A plain Stop ends emission but leaves the living particles, hence still 10. The later call
  // with a second true removes them as well, which also ends playing.
  ps->Simulate(1.f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmitWorksWhileStoppedAndGravityPullsDown) {
  ParticleSystem* ps = Make();
  ps->gravityModifier = 1;
  ps->startSpeed = 0.f;
  ps->simulationSpace = "World";
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->isPlaying());
  Bounds before = ps->bounds();
  ps->Simulate(0.5f);
  // Starting from rest under a pull of 9.81, half a second gives a fall of about 1.2 units, which
  // clears the margin of 1.
  EXPECT_LT(ps->bounds().center.y, before.center.y - 1.f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  ParticleSystem* a = Make();
  ParticleSystem* b = Make();
  // Both systems carry the seed set in Make and get identical settings and steps, so their random
  // directions and speeds must agree exactly, without a tolerance.
  for (ParticleSystem* ps : {a, b}) {
    ps->shapeType = "Sphere";
    ps->startSpeed = {1.f, 4.f};
    ps->bursts = {{0, 20, 1, 0.01f}};
    ps->Play();
    ps->Simulate(0.3f);
  }
  EXPECT_EQ(a->bounds().center, b->bounds().center);
  EXPECT_EQ(a->bounds().extents, b->bounds().extents);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenShownAndHidingClears) {
  ParticleSystem* ps = Make(true);
  ps->bursts = {{0, 4, 1, 0.01f}};
  // Make has already activated the object once, before the burst was set. Hiding and showing it
  // starts the system afresh with the burst in place.
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  world.Frame(0.05f);
  EXPECT_EQ(ps->particleCount(), 4);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
}

// A local system's particles are sized in its own units, so a scaled object (an effect laid
// out in interface pixels) draws them at its scale; world particles keep their size.
TEST_F(ParticleSystemTest, LocalParticlesGrowWithTheObjectsScale) {
  for (const char* space : {"Local", "World"}) {
    ParticleSystem* ps = Make();
    ps->simulationSpace = space;
    ps->startSpeed = 0.f;
    ps->startSize = 1.f;
    // With no radius and no speed the particle sits at one point, so the bounds measure its size
    // and nothing else.
    ps->shapeRadius = 0;
    ps->transform()->setLocalScale(Vector3::one() * 100.f);
    ps->Emit(1);
    const float expected = std::string(space) == "Local" ? 100.f : 1.f;
    EXPECT_NEAR(ps->bounds().extents.x, expected, 1e-3f) << space;
  }
}

}  // namespace
}  // namespace engine
