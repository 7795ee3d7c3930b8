/*
 * Covers the life of a single tween: reading its start value, delay, loops, callbacks, play
 * controls and release. Tests create a tween, chain its settings before the first Step, then
 * advance the manager and compare the target with a value worked out by hand. The order matters
 * because the start value is normally read when the tween starts, not when it is created. A
 * finished tween is killed automatically unless auto-kill is switched off, so tests that replay a
 * completed tween turn it off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTestSupport.h"

namespace engine::tween {
namespace {

using testing::ExpectNear;

class TweenerTest : public testing::TweenFixture {
 protected:
  // Tweens x with linear easing, so that with end 10 and duration 1 the expected value is simply
  // 10 times the elapsed seconds. The returned handle allows further settings to be chained.
  TweenerPtr<float> Linear(float end, float duration) {
    return To([this] { return x; }, [this](float v) { x = v; }, end, duration)
        ->SetEase(Ease::Linear);
  }
  float x = 0;
};

TEST_F(TweenerTest, TweensLinearlyAndCompletesOnce) {
  int completes = 0, kills = 0;
  // The handle keeps the object readable after the manager has dropped it, which the checks after
  // the end depend on.
  TweenerPtr<float> t = Linear(10, 1);
  t->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_TRUE(t->IsPlaying());
  // The total of 1.25 s overshoots the duration, and x must stop at 10 and not run on to 12.5.
  Step(0.75f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FALSE(t->IsActive());  // Auto-killed.
  // A further update must not fire either callback a second time.
  Step(0.25f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(TweenerTest, DefaultEaseIsOutQuad) {
  auto t = To([this] { return x; }, [this](float v) { x = v; }, 10.f, 1);
  EXPECT_EQ(t->GetEase(), Ease::OutQuad);
  Step(0.5f);
  // OutQuad at half time gives 1 - 0.5^2 = 0.75 of the way.
  EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(TweenerTest, StartValueIsReadWhenTheTweenStarts) {
  Linear(10, 1);
  x = 6;  // Changed after creation, before the first update.
  Step(0.5f);
  // Half way from 6 to 10 is 8; a start value read at creation would have given 5.
  EXPECT_FLOAT_EQ(x, 8);
}

TEST_F(TweenerTest, DroppedHandlesKeepPlaying) {
  { Linear(4, 1); }
  // The temporary handle is already gone, so the manager's own reference is what keeps the tween
  // running.
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 2);
}

TEST_F(TweenerTest, DelayElapsesOnceBeforeTheFirstLoop) {
  int starts = 0;
  auto t = Linear(10, 1)->SetDelay(0.5f)->SetLoops(2)->OnStart([&] { ++starts; });
  Step(0.25f);
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(t->ElapsedDelay(), 0.25f);
  x = 2;       // The start value is read when the delay ends.
  Step(0.5f);  // 0.25 s left of the delay, 0.25 s into the tween.
  EXPECT_EQ(starts, 1);
  // A quarter of the way from the start value 2 to 10: 2 + 8 * 0.25 = 4.
  EXPECT_FLOAT_EQ(x, 4);
  Step(1.f);  // Second loop: no delay again.
  // The tween is now 1.25 s in, so it is 0.25 s into the second loop and shows the same 4 as
  // before. A repeated delay would have held it back.
  EXPECT_FLOAT_EQ(x, 4);
  Step(0.75f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenerTest, RestartLoops) {
  int steps = 0;
  auto t = Linear(10, 1)->SetLoops(3)->OnStepComplete([&] { ++steps; });
  Step(1.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(t->CompletedLoops(), 1);
  // The total is 2.75 s: two loops are done and the third is at 0.75.
  Step(1.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_EQ(steps, 2);
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenerTest, ALoopBoundaryShowsTheEndOfTheCompletedLoop) {
  int steps = 0;
  auto t = Linear(10, 1)->SetLoops(2)->OnStepComplete([&] { ++steps; });
  // Landing exactly on the boundary counts the loop as completed but still shows its end value,
  // not the start of the next loop. The step callback fires here and must not fire again on the
  // next update.
  Step(1);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(t->CompletedLoops(), 1);
  EXPECT_EQ(steps, 1);
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_EQ(steps, 1);
}

TEST_F(TweenerTest, YoyoLoopsGoBackAndForth) {
  auto t = Linear(10, 1)->SetLoops(2, LoopType::Yoyo)->SetAutoKill(false);
  Step(0.75f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);  // 0.25 s into the backward cycle.
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  // This reaches 2.25 s, past the 2 s total, so the position is held at the end of the backward
  // cycle.
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 0);  // An even number of yoyo loops ends at the start.
  EXPECT_TRUE(t->IsComplete());
  EXPECT_EQ(t->CompletedLoops(), 2);
}

TEST_F(TweenerTest, YoyoMirrorsTheEase) {
  auto t = To([this] { return x; }, [this](float v) { x = v; }, 1.f, 1)
               ->SetEase(Ease::InQuad)
               ->SetLoops(2, LoopType::Yoyo);
  Step(1.25f);  // Backward cycle at 0.25: f(1 - 0.25) = 0.5625.
  // Easing the way back afresh from 1 to 0 would give 1 - 0.25^2 = 0.9375 instead.
  EXPECT_FLOAT_EQ(x, 0.5625f);
}

TEST_F(TweenerTest, IncrementalLoopsAccumulate) {
  x = 1;
  // One cycle changes x by 3 - 1 = 2, and each later cycle starts where the one before it ended.
  Linear(3, 1)->SetLoops(3, LoopType::Incremental);
  Step(1.5f);
  EXPECT_FLOAT_EQ(x, 4);  // Second cycle runs 3 -> 5.
  Step(1.5f);
  EXPECT_FLOAT_EQ(x, 7);  // Ends at start + 3 * change.
}

TEST_F(TweenerTest, InfiniteLoopsNeverComplete) {
  int steps = 0;
  auto t = Linear(10, 1)->SetLoops(-1)->OnStepComplete([&] { ++steps; });
  Step(10.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(steps, 10);  // One big step fires every loop end it crosses.
  EXPECT_TRUE(std::isinf(t->Duration()));
  // Without a last loop there is no end to jump to, so the call leaves the tween running and the
  // manager-wide version reports 0.
  t->Complete();
  EXPECT_TRUE(t->IsActive());
  EXPECT_FALSE(t->IsComplete());
  EXPECT_EQ(Complete(t.get()), 0);
}

TEST_F(TweenerTest, LoopArgumentsAreNormalised) {
  // Zero loops become one, and any count below -1 becomes -1, the value for endless looping.
  EXPECT_EQ(Linear(1, 1)->SetLoops(0)->Loops(), 1);
  EXPECT_EQ(Linear(1, 1)->SetLoops(-5)->Loops(), -1);
}

TEST_F(TweenerTest, CallbacksComeInOrder) {
  std::vector<std::string> log;
  Linear(1, 0.5f)
      ->SetLoops(2)
      ->OnStart([&] { log.push_back("start"); })
      ->OnUpdate([&] { log.push_back("update"); })
      ->OnStepComplete([&] { log.push_back("step"); })
      ->OnComplete([&] { log.push_back("complete"); })
      ->OnKill([&] { log.push_back("kill"); });
  Step(0.25f);
  // This single step crosses both loop ends, at 0.5 s and 1 s. It yields one update, then a step
  // entry for each loop, then complete and kill.
  Step(1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "step", "step", "complete",
                                           "kill"}));
}

TEST_F(TweenerTest, ZeroDurationSetsTheEndOnTheFirstUpdate) {
  int completes = 0;
  Linear(5, 0)->OnComplete([&] { ++completes; });
  // Even a tween without length waits for the manager's update before it writes anything.
  EXPECT_FLOAT_EQ(x, 0);
  Step(0.016f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(completes, 1);
}

// Runs one tween for each supported value type side by side and checks them all at half time, with
// the integer also checked on the way to show its rounding.
TEST_F(TweenerTest, ValueTypes) {
  int i = 0;
  To([&] { return i; }, [&](int v) { i = v; }, 10, 1)->SetEase(Ease::Linear);
  Vector3 v3{1, 2, 3};
  To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 2, 1}, 1)->SetEase(Ease::Linear);
  Vector2 v2{};
  To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -4}, 1)->SetEase(Ease::Linear);
  Color c{0, 0, 0, 1};
  To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1)->SetEase(Ease::Linear);
  Quaternion q;
  To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 0, 90), 1)
      ->SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_EQ(i, 2);  // 2.5 rounds half to even.
  Step(0.125f);
  EXPECT_EQ(i, 4);  // 3.75
  Step(0.125f);
  EXPECT_EQ(i, 5);
  ExpectNear(v3, {2, 2, 2});
  ExpectNear(v2, {2, -2});
  EXPECT_NEAR(c.r, 0.5f, 1e-6f);
  EXPECT_NEAR(c.g, 0.25f, 1e-6f);
  EXPECT_NEAR(c.a, 0.5f, 1e-6f);
  // The rotation is compared by angle because a quaternion and its negation describe the same
  // rotation, so comparing components could fail wrongly.
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 0, 45)), 0, 0.05f);
}

TEST_F(TweenerTest, QuaternionOvershootAndRelative) {
  Quaternion q = Quaternion::Euler(0, 0, 10);
  // The relative end turns 20 degrees further from 10, so the tween ends at 30. Overshoot has to
  // extrapolate beyond the end rotation and not stop there.
  To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 0, 20), 1)
      ->SetRelative()
      ->SetEase(Ease::OutBack);
  Step(0.58f);  // OutBack peaks at 1.1: 10 + 22 degrees.
  EXPECT_NEAR(q.eulerAngles().z, 32, 0.1f);
  Step(0.42f);
  EXPECT_NEAR(q.eulerAngles().z, 30, 0.01f);
}

TEST_F(TweenerTest, FromSwapsWithTheCurrentValue) {
  x = 5;
  // The given value becomes the start and the current value the end, so x runs from 10 back to 5.
  Linear(10, 1)->From();
  EXPECT_FLOAT_EQ(x, 10);  // Set at once.
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenerTest, FromRelativeAndFromValue) {
  x = 5;
  // With true the given value is an offset: the tween starts at 5 + 1 = 6 and returns to 5.
  Linear(1, 1)->From(true);
  EXPECT_FLOAT_EQ(x, 6);
  Step(1);
  EXPECT_FLOAT_EQ(x, 5);

  float y = 0;
  // Passing a start value keeps the given end: y runs from 2 to 10 and is at 6 half way.
  To([&] { return y; }, [&](float v) { y = v; }, 10.f, 1)->SetEase(Ease::Linear)->From(2.f);
  EXPECT_FLOAT_EQ(y, 2);
  Step(0.5f);
  EXPECT_FLOAT_EQ(y, 6);
}

TEST_F(TweenerTest, RelativeEndIsAddedToTheStart) {
  x = 3;
  auto t = Linear(10, 1)->SetRelative();
  Step(1);
  EXPECT_FLOAT_EQ(x, 13);
  // Once started, the end value is reported as the absolute 3 + 10, not as the offset.
  EXPECT_FLOAT_EQ(t->EndValue(), 13);
}

TEST_F(TweenerTest, SpeedBasedDurationComesFromTheChange) {
  // The second argument now means units per second, so a change of 10 at speed 5 lasts 2 s.
  // Duration is queried after a step because the change depends on the start value.
  auto t = Linear(10, 5)->SetSpeedBased();
  Step(1);
  EXPECT_FLOAT_EQ(t->Duration(), 2);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenerTest, SnappingRoundsWrittenValues) {
  Linear(10, 1)->SetSnapping();
  Step(0.25f);
  // Snapping a float takes 2.5 up to 3, unlike the integer tween, which rounds the same value to
  // 2.
  EXPECT_FLOAT_EQ(x, 3);  // 2.5 rounded.
}

TEST_F(TweenerTest, CustomEase) {
  // A custom ease receives elapsed time and duration, not a ready fraction. Half time gives 0.5^3
  // = 0.125 of the way.
  Linear(10, 1)->SetEase([](float t, float d) { return (t / d) * (t / d) * (t / d); });
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 1.25f);
}

TEST_F(TweenerTest, UnsetEaseMeansTheDefault) {
  SetDefaultEase(Ease::InQuad);
  auto t = Linear(1, 1)->SetEase(Ease::Unset);
  // Unset is replaced by the current default, so the getter reports a real ease.
  EXPECT_EQ(t->GetEase(), Ease::InQuad);
  EXPECT_EQ(To([this] { return x; }, [this](float v) { x = v; }, 1.f, 1)->GetEase(), Ease::InQuad);
}

TEST_F(TweenerTest, PauseAndPlay) {
  auto t = Linear(10, 1);
  Step(0.25f);
  t->Pause();
  EXPECT_FALSE(t->IsPlaying());
  // Time spent paused does not count, so play resumes from 2.5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  t->Play();
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 5);
  t->TogglePause();
  EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenerTest, RestartReplaysKeepingTheStartValue) {
  int starts = 0, completes = 0;
  auto t = Linear(10, 1)
               ->SetAutoKill(false)
               ->SetDelay(0.5f)
               ->OnStart([&] { ++starts; })
               ->OnComplete([&] { ++completes; });
  // 0.5 s of delay and 1 s of tween fit into this step. With auto-kill off, the finished tween is
  // still active but no longer playing.
  Step(2);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_TRUE(t->IsActive());
  EXPECT_FALSE(t->IsPlaying());
  t->Restart();
  EXPECT_FLOAT_EQ(x, 0);  // Rewound to the captured start value.
  Step(0.75f);            // The delay replays.
  EXPECT_FLOAT_EQ(x, 2.5f);
  // Passing false skips the delay, so 0.25 s later x is already at 2.5.
  t->Restart(false);
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  Step(1);
  // The run interrupted by the second restart does not count; only the first and the last reached
  // their end.
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(starts, 1);  // OnStart fires once per lifetime.
}

TEST_F(TweenerTest, RewindPausesAtTheStart) {
  int rewinds = 0;
  auto t = Linear(10, 1)->OnRewind([&] { ++rewinds; });
  Step(0.5f);
  // Rewinding writes the start value at once, fires the callback and pauses, so the next step
  // changes nothing until Play.
  t->Rewind();
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_EQ(rewinds, 1);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 0);
  t->Play();
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenerTest, PlayBackwardsReturnsToTheStart) {
  int rewinds = 0;
  auto t = Linear(10, 1)->SetAutoKill(false)->OnRewind([&] { ++rewinds; });
  Step(1);
  EXPECT_TRUE(t->IsComplete());
  t->Play();  // Already at its end: nothing to play.
  EXPECT_FALSE(t->IsPlaying());
  t->PlayBackwards();
  EXPECT_TRUE(t->IsPlaying());
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_FALSE(t->IsComplete());
  // Only 0.75 s remain on the way back. The tween stops at its start, reports this through
  // OnRewind and stays active for another run forward.
  Step(1);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(t->IsActive());
  t->PlayForward();
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenerTest, GotoJumpsAndPauses) {
  auto t = Linear(10, 1)->SetLoops(2);
  t->Goto(1.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_EQ(t->CompletedLoops(), 1);
  // Passing true keeps the tween playing after the jump, so the next 0.25 s take it from 0.25 to
  // 0.5.
  t->Goto(0.25f, true);
  EXPECT_TRUE(t->IsPlaying());
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenerTest, ElapsedAndDuration) {
  auto t = Linear(10, 2)->SetLoops(3);
  // 3 s is one full loop of 2 s plus 1 s of the second: half of the 6 s total and also half of the
  // current loop.
  Step(3);
  EXPECT_FLOAT_EQ(t->Duration(), 6);
  EXPECT_FLOAT_EQ(t->Duration(false), 2);
  EXPECT_FLOAT_EQ(t->Elapsed(), 3);
  EXPECT_FLOAT_EQ(t->Elapsed(false), 1);
  EXPECT_FLOAT_EQ(t->ElapsedPercentage(), 0.5f);
  EXPECT_FLOAT_EQ(t->ElapsedPercentage(false), 0.5f);
}

TEST_F(TweenerTest, KillFromItsOwnCallbacks) {
  int kills = 0, completes = 0;
  TweenerPtr<float> t = Linear(10, 1);
  // The callback captures a raw pointer, since capturing the shared handle would make the tween
  // own itself.
  Tween* raw = t.get();
  t->OnUpdate([&, raw] {
     if (x >= 5) raw->Kill();
   })
      ->OnKill([&] { ++kills; })
      ->OnComplete([&] { ++completes; });
  t.reset();  // Only the manager holds it now.
  // x reaches 5 on the fourth frame. The other four would have completed the tween if the kill had
  // not stopped it.
  Frames(8, 0.125f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(TweenerTest, KilledTweensDropTheirCallbacks) {
  auto t = Linear(10, 1);
  // A weak pointer observes the release without keeping the tween alive.
  std::weak_ptr<Tween> weak = t;
  t->OnComplete([t] {});  // A capture cycle, broken when the tween is released.
  t.reset();
  Step(2);
  EXPECT_TRUE(weak.expired());
}

TEST_F(TweenerTest, ReplacingACallbackFromInsideItIsSafe) {
  int first = 0, second = 0;
  auto t = Linear(10, 1);
  Tween* raw = t.get();
  t->OnUpdate([&, raw] {
    ++first;
    // This replaces the callback while it is still running. The first one therefore counts one
    // frame and the new one the remaining two.
    raw->OnUpdate([&] { ++second; });
  });
  Frames(3, 0.125f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace engine::tween
