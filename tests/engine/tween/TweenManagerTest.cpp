/*
 * Tests how the active tweens are driven and controlled as a group. Update takes the scaled and
 * the unscaled frame time, and FixedUpdate does the same for the fixed step; a tween's update type
 * and independence flag decide which one moves it. Kill, Complete, Pause, Play and Restart select
 * tweens by target address or by id and return how many they affected. Links tie a tween to an
 * owner's lifetime, and the last group changes the set of tweens from inside callbacks while a
 * pass is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTestSupport.h"

namespace engine::tween {
namespace {

class TweenManagerTest : public testing::TweenFixture {
 protected:
  // Both lambdas refer to value, so it must outlive the tween.
  TweenerPtr<float> Linear(float& value, float end, float duration) {
    return To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        ->SetEase(Ease::Linear);
  }
  float a = 0, b = 0, c = 0;
};

// ---- Update types and time scales ----

TEST_F(TweenManagerTest, ScaledUnscaledAndFixedUpdates) {
  Linear(a, 1, 1);                                // Normal, scaled.
  Linear(b, 1, 1)->SetUpdate(true);               // Normal, independent of the time scale.
  Linear(c, 1, 1)->SetUpdate(UpdateType::Fixed);  // Fixed step.
  Update(0, 0.25f);                               // Game paused: no scaled time passes.
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(c, 0);
  Update(0.125f, 0.25f);  // Slow motion at half speed.
  EXPECT_FLOAT_EQ(a, 0.125f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  // A fixed step advances c and leaves the two frame-driven tweens where they were.
  FixedUpdate(0.25f);
  EXPECT_FLOAT_EQ(c, 0.25f);
  EXPECT_FLOAT_EQ(a, 0.125f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenManagerTest, UnscaledFixedTweensUseTheUnscaledStep) {
  Linear(a, 1, 1)->SetUpdate(UpdateType::Fixed);
  Linear(b, 1, 1)->SetUpdate(UpdateType::Fixed, true);
  // Slow motion 0.5: the game's fixed step is 0.02 * 0.5, the real one 0.02.
  for (int i = 0; i < 25; ++i) FixedUpdate(0.01f, 0.02f);
  // 25 steps of 0.01 give 0.25 and 25 of 0.02 give 0.5. The tolerance covers the rounding that
  // builds up, since neither step is exact in binary.
  EXPECT_NEAR(a, 0.25f, 1e-5f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
}

TEST_F(TweenManagerTest, GlobalAndPerTweenTimeScale) {
  SetTimeScale(2);
  Linear(a, 1, 1);
  Linear(b, 1, 1)->SetUpdate(true);
  Linear(c, 1, 1)->SetTimeScale(0.5f);
  Step(0.125f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.25f);  // The global factor applies to independent tweens too.
  // The factors multiply: 0.125 * 2 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(c, 0.125f);
  EXPECT_FLOAT_EQ(GetTimeScale(), 2);
}

TEST_F(TweenManagerTest, DelayRunsOnTheTweensOwnClock) {
  Linear(a, 1, 1)->SetDelay(0.5f)->SetUpdate(true);
  Linear(b, 1, 1)->SetDelay(0.5f);
  Update(0, 0.75f);
  // The unscaled 0.75 s pays for the 0.5 s delay and leaves 0.25 for the tween. The scaled clock
  // stood still, so the delay of b has not begun to run down.
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0);
}

// ---- Delayed calls ----

TEST_F(TweenManagerTest, DelayedCallsInGameAndRealTime) {
  int game = 0, real = 0;
  DelayedCall(
      1, [&] { ++game; }, false);
  DelayedCall(
      1, [&] { ++real; }, true);
  // Three frames make 0.75 s of real time, just short of the call; the fourth reaches 1.
  for (int i = 0; i < 3; ++i) Update(0, 0.25f);  // Paused game.
  EXPECT_EQ(real, 0);
  Update(0, 0.25f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  for (int i = 0; i < 3; ++i) Update(0.25f, 0.25f);
  EXPECT_EQ(game, 0);
  Update(0.25f, 0.25f);
  EXPECT_EQ(game, 1);
  // Further frames must not repeat a call that has fired, and the finished calls must leave no
  // active tween behind.
  Frames(10, 0.25f);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, DelayedCallWithSixtyHertzFrames) {
  int calls = 0;
  DelayedCall(
      0.25f, [&] { ++calls; }, false);
  // 14 frames are 0.233 s, still early. The 15th lands on 0.25 give or take rounding, so the test
  // allows one more frame before it expects the call.
  Frames(14, 1 / 60.f);
  EXPECT_EQ(calls, 0);
  Frames(2, 1 / 60.f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenManagerTest, ZeroDelayCallRunsOnTheNextUpdate) {
  int calls = 0;
  DelayedCall(
      0, [&] { ++calls; }, false);
  // DelayedCall does not run its callback itself, even with a delay of 0; the caller can finish
  // its own setup first.
  EXPECT_EQ(calls, 0);
  Step(0.016f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenManagerTest, DelayedCallsAreCancelledThroughTheirTargetOrId) {
  int calls = 0;
  int group = 0;
  DelayedCall(
      0.5f, [&] { ++calls; }, true)
      ->SetTarget(&group);
  DelayedCall(
      0.5f, [&] { ++calls; }, true)
      ->SetId(42069);
  EXPECT_EQ(Kill(&group), 1);
  EXPECT_EQ(Kill(42069), 1);
  // The killed call can no longer be found by its target, so there is nothing left to complete and
  // its callback cannot run late.
  EXPECT_EQ(Complete(&group), 0);
  Frames(4, 0.25f);
  EXPECT_EQ(calls, 0);
}

// ---- Kill and complete ----

TEST_F(TweenManagerTest, KillByTargetLeavesValuesAndFiresOnKill) {
  int kills = 0, completes = 0;
  int targetA = 0, targetB = 0;
  Linear(a, 1, 1)->SetTarget(&targetA)->OnKill([&] { ++kills; })->OnComplete([&] { ++completes; });
  Linear(b, 1, 1)->SetTarget(&targetA)->OnKill([&] { ++kills; });
  Linear(c, 1, 1)->SetTarget(&targetB);
  Step(0.25f);
  EXPECT_TRUE(IsTweening(&targetA));
  // The return value counts the tweens matched, and OnKill runs for both, but OnComplete does not.
  EXPECT_EQ(Kill(&targetA), 2);
  EXPECT_FALSE(IsTweening(&targetA));
  EXPECT_TRUE(IsTweening(&targetB));
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(completes, 0);
  Step(0.25f);
  // Killing leaves a and b at the value of the last step, while c, with another target, goes on.
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_EQ(TotalActiveTweens(), 1);
}

TEST_F(TweenManagerTest, KillWithCompleteFinishesFirst) {
  int kills = 0, completes = 0;
  int target = 0;
  Linear(a, 4, 1)->SetTarget(&target)->OnKill([&] { ++kills; })->OnComplete([&] { ++completes; });
  Step(0.25f);
  // With true the tween first jumps to its end and fires OnComplete, and then it is killed. The
  // second call below finds no tween and fires nothing.
  EXPECT_EQ(Kill(&target, true), 1);
  EXPECT_FLOAT_EQ(a, 4);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(Kill(&target, true), 0);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenManagerTest, CompleteByIdFiresCallbacksExactlyOnce) {
  int completes = 0, kills = 0;
  auto t =
      Linear(a, 2, 1)->SetId("bounce")->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
  Linear(b, 2, 1)->SetId(7);
  EXPECT_EQ(Complete("bounce"), 1);  // Works before the tween has even started.
  EXPECT_FLOAT_EQ(a, 2);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(Complete("bounce"), 0);
  // The handle outlives the tween, and calls through it after its death have no effect.
  t->Complete();
  t->Kill(true);
  Step(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  // The same id given as a std::string instead of a literal also finds nothing.
  EXPECT_EQ(Complete(std::string("bounce")), 0);
  EXPECT_EQ(Complete(7), 0);  // Already completed by the step.
  EXPECT_FLOAT_EQ(b, 2);
}

TEST_F(TweenManagerTest, CompletedKeptTweenIsNotCompletedTwice) {
  int completes = 0, kills = 0;
  int target = 0;
  auto t = Linear(a, 2, 1)
               ->SetTarget(&target)
               ->SetAutoKill(false)
               ->OnComplete([&] { ++completes; })
               ->OnKill([&] { ++kills; });
  EXPECT_EQ(Complete(&target), 1);
  EXPECT_TRUE(t->IsActive());
  EXPECT_TRUE(t->IsComplete());
  // The tween is still active but already complete, so it is not counted again.
  EXPECT_EQ(Complete(&target), 0);
  // Kill still counts it, though asking for completion does not fire OnComplete a second time.
  EXPECT_EQ(Kill(&target, true), 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenManagerTest, CompleteAYoyoEndsWhereItsLastCycleEnds) {
  Linear(a, 2, 1)->SetLoops(2, LoopType::Yoyo)->SetId(1);
  Linear(b, 2, 1)->SetLoops(3, LoopType::Yoyo)->SetId(1);
  Linear(c, 2, 1)->SetLoops(-1)->SetId(1);
  EXPECT_EQ(Complete(1), 2);  // Infinite loops cannot complete.
  // Two yoyo cycles end back at the start, 0, and three end at the far value, 2.
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(b, 2);
  EXPECT_TRUE(IsTweening(1));
}

TEST_F(TweenManagerTest, PausePlayRestartAndKillAll) {
  int target = 0;
  auto t = Linear(a, 1, 1)->SetTarget(&target);
  Linear(b, 1, 1);
  Step(0.25f);
  EXPECT_EQ(Pause(&target), 1);
  EXPECT_EQ(TotalPlayingTweens(), 1);
  EXPECT_TRUE(IsTweening(&target));
  // The second argument narrows the question to tweens that are playing; a paused one is still
  // tweening without it.
  EXPECT_FALSE(IsTweening(&target, true));
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(Play(&target), 1);
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(Restart(&target), 1);
  // Restart writes the start value at once, without waiting for a step.
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_EQ(KillAll(), 2);
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, ResetKillsWithoutCallbacks) {
  int kills = 0;
  Linear(a, 1, 1)->OnKill([&] { ++kills; });
  SetTimeScale(3);
  Reset();
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(TotalActiveTweens(), 0);
  // Reset also puts the global time scale back to 1, so a test that changes it does not affect the
  // next.
  EXPECT_FLOAT_EQ(GetTimeScale(), 1);
}

// ---- Links ----

TEST_F(TweenManagerTest, ExpiredLinkKillsSilentlyBeforeTheSetter) {
  int writes = 0, callbacks = 0;
  auto owner = std::make_shared<int>(0);
  auto t = To([&] { return a; },
              [&](float v) {
                a = v;
                ++writes;
              },
              1.f, 1)
               ->SetLink(owner)
               ->OnUpdate([&] { ++callbacks; })
               ->OnKill([&] { ++callbacks; })
               ->OnComplete([&] { ++callbacks; });
  Step(0.25f);
  EXPECT_EQ(writes, 1);
  // Dropping the test's pointer is enough to expire the link, so SetLink does not keep the owner
  // alive.
  owner.reset();
  Step(0.25f);
  t->Complete();
  t->Kill(true);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(callbacks, 1);  // The first OnUpdate only.
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, LinkExpiringBeforeTheStartNeverReadsTheValue) {
  int reads = 0;
  auto owner = std::make_shared<int>(0);
  To(
      [&] {
        ++reads;
        return a;
      },
      [&](float v) { a = v; }, 1.f, 1)
      ->SetLink(owner)
      ->SetDelay(0.5f);
  Step(0.25f);
  owner.reset();
  // This step would end the delay at 0.5 and read the start value. The link is checked first, so
  // the getter, which may refer to a destroyed owner, is not called.
  Step(0.5f);
  EXPECT_EQ(reads, 0);
}

TEST_F(TweenManagerTest, LinkExpiringMidSequenceStopsBeforeTheNextSetter) {
  auto owner = std::make_shared<int>(0);
  int writes = 0;
  auto write = [&](float v) {
    b = v;
    ++writes;
  };
  // The link belongs to the whole sequence here. It has to be checked again between items, because
  // the owner is still alive when the step begins.
  Sequence()
      ->Append(Linear(a, 1, 1))
      ->AppendCallback([&] { owner.reset(); })  // The owner is destroyed by a callback...
      ->Join(To([&] { return b; }, write, 1.f, 1))
      ->SetLink(owner);
  Step(1.5f);  // ...and the tween after it in the same step is never touched.
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, LinkOfANestedTweenStopsOnlyThatTween) {
  auto owner = std::make_shared<int>(0);
  Sequence()->Append(Linear(a, 1, 1)->SetLink(owner))->Join(Linear(b, 1, 1));
  Step(0.25f);
  owner.reset();
  Step(0.25f);
  // Only a was linked, so it stays at 0.25 while the sequence carries b on to 0.5.
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

// ---- Safety ----

TEST_F(TweenManagerTest, TweensCreatedInCallbacksStartOnTheNextPass) {
  TweenerPtr<float> later;
  // A duration of 0 completes on the first step, so the new tween is created in the middle of a
  // pass.
  Linear(a, 1, 0)->OnComplete([&] { later = Linear(b, 1, 1); });
  Step(0.25f);
  ASSERT_TRUE(later);
  EXPECT_FLOAT_EQ(b, 0);
  // The new tween sat out the pass that created it; otherwise it would have gained 0.25 s of time
  // too early.
  EXPECT_FALSE(later->IsInitialized());
  Step(0.25f);
  EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenManagerTest, CallbacksMayKillAnyTweenDuringAPass) {
  int target = 0;
  int kills = 0;
  // Tweens are created both before and after the one that kills, so removal is tried on either
  // side of it in creation order.
  for (int i = 0; i < 20; ++i) Linear(b, 1, 1)->SetTarget(&target)->OnKill([&] { ++kills; });
  Linear(a, 1, 0.25f)->OnComplete([&] {
    Kill(&target);
    KillAll();
  });
  for (int i = 0; i < 20; ++i) Linear(c, 1, 1)->SetTarget(&target);
  Step(0.25f);
  Step(0.25f);
  // Only the first 20 have an OnKill. KillAll follows Kill in the same callback and must not fire
  // them a second time.
  EXPECT_EQ(kills, 20);
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, KillingTheLastHandleInsideItsCallbackIsSafe) {
  auto holder = std::make_shared<TweenPtr>();
  *holder = Linear(a, 1, 1)->OnUpdate([holder] {
    // This copy keeps the tween alive until the callback returns, after the holder has let go of
    // it.
    TweenPtr self = *holder;
    holder->reset();
    self->Kill();
  });
  holder.reset();  // The tween's own callback holds the only extra reference.
  Step(0.25f);
  Step(0.25f);
  // The second step moved nothing: the kill made during the first one held.
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, CompleteFromInsideAnUpdateIsIgnoredSafely) {
  auto t = Linear(a, 1, 1);
  // Capturing t itself would make the tween's callback hold the tween.
  Tween* raw = t.get();
  t->OnUpdate([raw] { raw->Complete(); });
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 1);  // OnUpdate runs after the step, outside the rendering.
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenManagerTest, HundredsOfTweensPerFrame) {
  std::vector<float> values(600, 0.f);
  for (size_t i = 0; i < values.size(); ++i) {
    // The lambdas keep the element's address, so the vector must not grow while the tweens run.
    float* v = &values[i];
    To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1)
        ->SetEase(Ease::InOutQuad)
        ->SetLoops(-1, LoopType::Yoyo);
  }
  // 600 frames of 1/60 s are ten cycles, an even number, so the yoyo ends where it started.
  // InOutQuad is flat there, which keeps small timing errors well under the tolerance.
  Frames(600, 1 / 60.f);
  EXPECT_EQ(TotalActiveTweens(), 600);
  for (float v : values) EXPECT_NEAR(v, 0, 1e-3f);  // 10 s of 1 s yoyo cycles: back at 0.
}

}  // namespace
}  // namespace engine::tween
