/*
 * Exercises punch, shake, jump, blendable and value tweens through getter and setter lambdas that
 * read and write a plain variable. Time moves in two ways: Goto places one tween at an exact time,
 * mostly with auto-kill off so that it outlives its end, while Step and Frames run the tween
 * manager as a game loop would. Expected values are worked out by hand from the keyframe and ease
 * formulas. Exact comparisons are kept for places where a tween must land on its start value
 * without a rounding remainder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTestSupport.h"

namespace engine::tween {
namespace {

using testing::ExpectNear;

// Holds the two vectors the tweens act on. The accessor lambdas capture this, so a tween reads and
// writes the live members and a test sees each update directly in v3 or v2.
class TweenShortcutsTest : public testing::TweenFixture {
 protected:
  auto Get3() {
    return [this] { return v3; };
  }
  auto Set3() {
    return [this](Vector3 v) { v3 = v; };
  }
  auto Get2() {
    return [this] { return v2; };
  }
  auto Set2() {
    return [this](Vector2 v) { v2 = v; };
  }
  // The unequal, non-zero components make a swapped axis or a missing start offset show up in the
  // comparisons.
  Vector3 v3{2, 3, 4};
  Vector2 v2{1, 1};
};

// ---- Punch ----

TEST_F(TweenShortcutsTest, PunchKeyframesFollowTheWorkedExample) {
  // P = (1,0,0), D = 0.5, vibrato 10, elasticity 1: 5 segments of 1/30 .. 5/30 s reaching
  // offsets +1, -0.8, +0.6, -0.4, 0.
  const Vector3 start = v3;
  // Auto-kill is off because the loop runs to the end at 0.5 s and the tween must still accept the
  // jump back to 1/60 s.
  auto t = Punch(Get3(), Set3(), Vector3{1, 0, 0}, 0.5f)->SetAutoKill(false);
  // Segment lengths grow as 1, 2, 3, 4, 5, which sum to 15 units of 0.5 / 15 = 1/30 s; the ends
  // are the running sums 1, 3, 6, 10 and 15.
  const float ends[] = {1 / 30.f, 3 / 30.f, 6 / 30.f, 10 / 30.f, 15 / 30.f};
  // The sign alternates and the size drops by a fifth for each segment, except that the last one
  // goes to 0 and not to 0.2.
  const float offsets[] = {1, -0.8f, 0.6f, -0.4f, 0};
  for (int i = 0; i < 5; ++i) {
    t->Goto(ends[i]);
    ExpectNear(v3, start + Vector3{offsets[i], 0, 0});
  }
  // Each segment eases OutQuad from the previous keyframe; half-way through the first: f = 0.75.
  t->Goto(1 / 60.f);
  ExpectNear(v3, start + Vector3{0.75f, 0, 0});
}

TEST_F(TweenShortcutsTest, PunchEndsAtTheStartAndIgnoresSetEase) {
  const Vector3 start = v3;
  auto t =
      Punch(Get3(), Set3(), Vector3{0.15f, 0.15f, 0.15f}, 0.5f, 10, 1)->SetEase(Ease::OutElastic);
  float furthest = 0;
  // 29 frames stop at about 0.483 s, just before the end. The punch vector is 0.15 * sqrt(3),
  // about 0.26 long, so passing 0.15 shows that the value really moved.
  for (int i = 0; i < 29; ++i) {
    Step(1 / 60.f);
    furthest = std::max(furthest, (v3 - start).magnitude());
  }
  EXPECT_GT(furthest, 0.15f);
  // Three more frames reach 0.533 s, which leaves room for rounding in the summed time steps.
  Frames(3, 1 / 60.f);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(v3, start);
  // The tween reports OutQuad although OutElastic was requested, because the punch keeps its own
  // easing.
  EXPECT_EQ(t->GetEase(), Ease::OutQuad);
}

TEST_F(TweenShortcutsTest, PunchElasticityZeroStaysOnThePunchSide) {
  float x = 0;
  // With elasticity 0 the swings to the opposite side vanish, so x may return to 0 but not pass
  // below it.
  auto t = Punch([&] { return x; }, [&](float v) { x = v; }, 1.f, 1, 10, 0)->SetAutoKill(false);
  float lowest = 0;
  for (int i = 0; i <= 100; ++i) {
    t->Goto(i / 100.f);
    lowest = std::min(lowest, x);
  }
  // The small tolerance allows for rounding while a segment eases back to 0.
  EXPECT_GE(lowest, -1e-6f);
  EXPECT_FLOAT_EQ(x, 0);
}

TEST_F(TweenShortcutsTest, PunchVector2AndElasticityAboveOneIsClamped) {
  const Vector2 start = v2;
  // Vibrato 20 over 0.5 s gives 10 segments and 1 + 2 + ... + 10 = 55 time units, so the second
  // segment ends after 3 of them. Elasticity 90 acts as 1: the back swing is 0.9 * 0.25 = 0.225,
  // not 90 times that.
  auto t = Punch(Get2(), Set2(), Vector2{0.25f, 0}, 0.5f, 20, 90)->SetAutoKill(false);
  t->Goto(0.5f * 3 / 55);  // End of the second of 10 segments: -(1 - 1/10) * 0.25.
  ExpectNear(v2, start + Vector2{-0.25f * 0.9f, 0});
  t->Complete();
  EXPECT_EQ(v2, start);
}

TEST_F(TweenShortcutsTest, PunchNeedsADuration) {
  // A zero duration still yields a handle that can be queried, but the tween is already inactive
  // and one warning is recorded.
  auto t = Punch(Get3(), Set3(), Vector3{1, 0, 0}, 0);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(warnings.size(), 1u);
  Step(0.1f);
  EXPECT_EQ(v3, (Vector3{2, 3, 4}));
}

TEST_F(TweenShortcutsTest, PunchLoopsInsideASequence) {
  // UIGrow-style: a looped punch inside an endlessly restarting sequence.
  const Vector3 start = v3;
  auto s = Sequence()
               ->AppendInterval(0.5f)
               ->Append(Punch(Get3(), Set3(), Vector3{1, 1, 1}, 0.5f)->SetLoops(2))
               ->SetLoops(-1);
  // Passing false asks for a single pass, 0.5 + 2 * 0.5 = 1.5 s; the total is unbounded with
  // endless loops.
  EXPECT_FLOAT_EQ(s->Duration(false), 1.5f);
  // 90 frames end the first pass. The next 60 lead 1 s into the second one, past the interval and
  // one whole punch, so the value is at rest both times.
  Frames(90, 1 / 60.f);
  ExpectNear(v3, start, 1e-3f);
  Frames(60, 1 / 60.f);
  ExpectNear(v3, start, 1e-3f);
}

// ---- Shake ----

std::vector<Vector3> SampleShake(uint64_t seed, Vector3& value, float strength,
                                 ShakeOptions options) {
  SetRandomSeed(seed);
  value = {};
  Shake([&] { return value; }, [&](Vector3 v) { value = v; }, 0.5f, strength, options);
  std::vector<Vector3> samples;
  for (int i = 0; i < 30; ++i) {
    Update(1 / 60.f, 1 / 60.f);
    samples.push_back(value);
  }
  return samples;
}

TEST_F(TweenShortcutsTest, ShakeIsReproducibleWithASeed) {
  Vector3 v;
  const auto first = SampleShake(42, v, 1, {});
  const auto again = SampleShake(42, v, 1, {});
  const auto other = SampleShake(43, v, 1, {});
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST_F(TweenShortcutsTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
  // Many seeds are tried because a single random sequence could stay within the limit by luck.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Vector3 v;
    ShakeOptions options;
    options.vibrato = 20;
    const auto samples = SampleShake(seed, v, 0.5f, options);
    for (const Vector3& s : samples) EXPECT_LE(s.magnitude(), 0.5f + 1e-4f);
    EXPECT_EQ(samples.back(), Vector3{});
  }
}

TEST_F(TweenShortcutsTest, ShakeIgnoringZStaysInThePlane) {
  Vector3 v;
  ShakeOptions camera;
  camera.vibrato = 50;
  camera.ignoreZAxis = true;
  const auto samples = SampleShake(7, v, 0.1f, camera);
  // Guards against a shake that passes the z check simply by not moving at all.
  bool moved = false;
  for (const Vector3& s : samples) {
    EXPECT_EQ(s.z, 0);
    moved = moved || s.magnitude() > 0.01f;
  }
  EXPECT_TRUE(moved);
  // The full 3D shake does leave the plane.
  const auto spatial = SampleShake(7, v, 0.1f, {});
  bool leftPlane = false;
  for (const Vector3& s : spatial) leftPlane = leftPlane || std::fabs(s.z) > 1e-3f;
  EXPECT_TRUE(leftPlane);
}

TEST_F(TweenShortcutsTest, ShakeFirstStepUsesTheFullStrength) {
  // Linear segments: the end of the first segment is the first keyframe, at full magnitude.
  Vector3 v;
  SetRandomSeed(5);
  ShakeOptions options;
  options.fadeOut = false;  // Equal segments of 0.5 / 5 s.
  auto t =
      Shake([&] { return v; }, [&](Vector3 x) { v = x; }, 0.5f, 2.f, options)->SetAutoKill(false);
  t->Goto(0.1f);
  EXPECT_NEAR(v.magnitude(), 2, 1e-4f);
  // 0.4 s closes the fourth of five segments; the fifth only leads back to the start.
  t->Goto(0.4f);
  EXPECT_NEAR(v.magnitude(), 2, 1e-4f);  // No fade: the last real keyframe is still full.
  t->Goto(0.05f);
  EXPECT_NEAR(v.magnitude(), 1, 1e-4f);  // Linear within a segment.
}

TEST_F(TweenShortcutsTest, VectorShakeKeepsEachAxisWithinItsStrength) {
  Vector3 v;
  SetRandomSeed(11);
  auto t = Shake([&] { return v; }, [&](Vector3 x) { v = x; }, 1.f, Vector3{1, 0, 0})
               ->SetAutoKill(false);
  for (int i = 0; i <= 100; ++i) {
    t->Goto(i / 100.f);
    // An axis with zero strength must stay still while x shakes.
    EXPECT_NEAR(v.y, 0, 1e-5f);
    EXPECT_NEAR(v.z, 0, 1e-5f);
    EXPECT_LE(std::fabs(v.x), 1 + 1e-5f);
  }
  EXPECT_EQ(v, Vector3{});
}

TEST_F(TweenShortcutsTest, Vector2ShakeEndsAtTheStart) {
  const Vector2 start = v2;
  Shake(Get2(), Set2(), 0.3f, 0.5f);
  Frames(30, 1 / 60.f);
  EXPECT_EQ(v2, start);
}

// ---- Jump ----

TEST_F(TweenShortcutsTest, JumpArcsAndLands) {
  v2 = {0, 0};
  // Linear easing of the whole timeline leaves only the jump's own OutQuad rise and fall visible
  // in the height.
  Jump(Get2(), Set2(), Vector2{10, 0}, 2, 1, 1)->SetEase(Ease::Linear);
  Step(0.25f);
  ExpectNear(v2, {2.5f, 1.5f});  // OutQuad rise: 2 * (1 - 0.5^2).
  Step(0.25f);
  ExpectNear(v2, {5, 2});  // Apex.
  Step(0.5f);
  ExpectNear(v2, {10, 0});
}

TEST_F(TweenShortcutsTest, JumpDriftsToTheEndHeight) {
  v2 = {0, 0};
  Jump(Get2(), Set2(), Vector2{0, 3}, 2, 1, 1)->SetEase(Ease::Linear);
  Step(0.5f);
  ExpectNear(v2, {0, 2 + 3 * 0.75f});  // Apex plus OutQuad drift at half time.
  Step(0.5f);
  ExpectNear(v2, {0, 3});
}

TEST_F(TweenShortcutsTest, JumpSeveralHopsIn3D) {
  v3 = {0, 1, 0};
  // Two hops in 1 s last 0.5 s each, so the peaks fall at 0.25 s and 0.75 s, at base height 1 plus
  // jump power 1.
  auto s = Jump(Get3(), Set3(), Vector3{4, 1, -4}, 1, 2, 1)->SetEase(Ease::Linear);
  Step(0.25f);
  ExpectNear(v3, {1, 2, -1});  // First apex.
  Step(0.25f);
  ExpectNear(v3, {2, 1, -2});  // Between hops.
  Step(0.25f);
  ExpectNear(v3, {3, 2, -3});
  Step(0.25f);
  ExpectNear(v3, {4, 1, -4});
  EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenShortcutsTest, JumpUsesTheDefaultEaseOnItsTimeline) {
  v2 = {0, 0};
  auto s = Jump(Get2(), Set2(), Vector2{10, 0}, 2, 1, 1);
  EXPECT_EQ(s->GetEase(), Ease::OutQuad);
  Step(0.5f);
  // OutQuad at half time is 0.75, and it warps the whole jump, hence x = 10 * 0.75.
  EXPECT_NEAR(v2.x, 7.5f, 1e-4f);
}

TEST_F(TweenShortcutsTest, RelativeJumpAndJumpInASequence) {
  v2 = {1, 1};
  // The end is taken as an offset from the start: (1, 1) + (2, 0) = (3, 1).
  Jump(Get2(), Set2(), Vector2{2, 0}, 1, 1, 1)->SetEase(Ease::Linear)->SetRelative();
  Step(1);
  ExpectNear(v2, {3, 1});

  // ChestItem-style: a scale joined with a jump of the anchored position.
  float scale = 0;
  v2 = {5, -20};
  Sequence()
      ->Append(To([&] { return scale; }, [&](float s) { scale = s; }, 1.f, 0.285f))
      ->Join(Jump(Get2(), Set2(), Vector2{5, 0}, 120, 1, 0.285f));
  Frames(20, 1 / 60.f);
  EXPECT_FLOAT_EQ(scale, 1);
  ExpectNear(v2, {5, 0}, 1e-3f);
}

// ---- Blendable and virtual values ----

TEST_F(TweenShortcutsTest, BlendableMovesAddUp) {
  v3 = {};
  // Each tween adds only its change since its last update, so both can share a target. At the end
  // x is 0.5 + 10 + 0.5 = 11; a tween writing absolute values would erase the outside move.
  BlendableBy(Get3(), Set3(), Vector3{1, 0, 0}, 1)->SetEase(Ease::Linear);
  BlendableBy(Get3(), Set3(), Vector3{0, 2, 0}, 1)->SetEase(Ease::Linear);
  Step(0.5f);
  ExpectNear(v3, {0.5f, 1, 0});
  v3.x += 10;  // Someone else moves it too.
  Step(0.5f);
  ExpectNear(v3, {11, 2, 0});
}

TEST_F(TweenShortcutsTest, ValueTweensHandOutTheirValue) {
  std::vector<float> seen;
  Value(2.f, 4.f, 1, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
  Step(0.5f);
  Step(0.5f);
  // Exactly two entries: the callback runs once per update and not at creation.
  EXPECT_EQ(seen, (std::vector<float>{3, 4}));
  Color last;
  Value(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1, [&](Color v) { last = v; })->SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_FLOAT_EQ(last.a, 0.25f);
}

}  // namespace
}  // namespace engine::tween
