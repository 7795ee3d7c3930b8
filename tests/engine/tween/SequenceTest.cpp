/*
 * Exercises sequences, which place tweens, intervals and callbacks on one timeline and move a
 * playhead along it. The tests build a sequence from fixture helpers, advance it by fixed amounts
 * of time, and compare the animated floats and the logged callback names with values worked out by
 * hand. The steps add up, so each expectation depends on the total time stepped so far in that
 * test. Most times are binary fractions such as 0.25, which add without rounding and let a step
 * land exactly on a callback or a cycle's end. Looping, nesting, jumping, killing and restarting
 * are all checked this way.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTestSupport.h"

namespace engine::tween {
namespace {

class SequenceTest : public testing::TweenFixture {
 protected:
  // A linear tween of `value` to `end` that counts the setter's calls.
  TweenerPtr<float> Move(float& value, float end, float duration) {
    // Getter and setter hold a reference, so the float must live as long as the tween may still
    // run.
    return To([&value] { return value; },
              [this, &value](float v) {
                value = v;
                ++writes;
              },
              end, duration)
        ->SetEase(Ease::Linear);
  }
  Callback Log(std::string name) {
    // The name is moved into the closure, so the callback owns its text after Log returns.
    return [this, name = std::move(name)] { log.push_back(name); };
  }
  float a = 0, b = 0, c = 0;
  int writes = 0;
  std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendPlaysOneAfterTheOther) {
  SequencePtr s = Sequence()->Append(Move(a, 1, 1))->Append(Move(b, 2, 1));
  EXPECT_FLOAT_EQ(s->Duration(), 2);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0);
  b = 1;  // b's start value is read when the playhead reaches it.
  Step(1);
  EXPECT_FLOAT_EQ(a, 1);
  // The start was captured as 1, so halfway to 2 is 1.5; a start read at creation would give 1.
  EXPECT_FLOAT_EQ(b, 1.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(b, 2);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, JoinInsertAndPrepend) {
  SequencePtr s = Sequence()
                      ->Append(Move(a, 1, 1))
                      ->Join(Move(b, 1, 0.5f))        // Starts with a.
                      ->Insert(1.5f, Move(c, 1, 1));  // Leaves a gap; the duration grows.
  // The inserted tween ends at 1.5 + 1 = 2.5, past the end of a at 1, and so sets the new length.
  EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(1.5f);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FLOAT_EQ(c, 0.25f);

  float p = 0, q = 0;
  SequencePtr s2 = Sequence()->Append(Move(p, 1, 1))->Prepend(Move(q, 1, 0.5f)->SetLoops(2));
  // The prepended tween takes 2 * 0.5 = 1 s and pushes p back to run from 1 to 2.
  EXPECT_FLOAT_EQ(s2->Duration(), 2);
  Step(0.75f);
  // At 0.75, q is 0.25 into its second 0.5 s loop, so it is half way.
  EXPECT_FLOAT_EQ(q, 0.5f);  // Second loop of the prepended tween.
  EXPECT_FLOAT_EQ(p, 0);
  Step(0.5f);
  EXPECT_FLOAT_EQ(p, 0.25f);
}

TEST_F(SequenceTest, NestedDelayBecomesItsPlace) {
  SequencePtr s = Sequence()->Append(Move(a, 1, 1)->SetDelay(0.5f))->Append(Move(b, 1, 1));
  // The delay turns into a gap: a runs from 0.5 to 1.5 and b from 1.5 to 2.5.
  EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
  Step(1);
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, IntervalsAndJoinAfterAnInterval) {
  SequencePtr s = Sequence()
                      ->Append(Move(a, 1, 1))
                      ->AppendInterval(1)
                      ->Join(Move(b, 1, 1))  // At the interval's start.
                      ->Append(Move(c, 1, 1));
  // Join goes back to the start of the item added last, here the interval at 1. Both b and the
  // interval end at 2, where c begins.
  EXPECT_FLOAT_EQ(s->Duration(), 3);
  Step(1.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(c, 0);
  Step(1);
  EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, CallbacksFireWhenThePlayheadReachesThem) {
  SequencePtr s = Sequence()
                      ->AppendCallback(Log("first"))
                      ->Append(Move(a, 1, 1))
                      ->AppendCallback(Log("after a"))
                      ->InsertCallback(0.5f, Log("half"))
                      ->AppendInterval(0.5f)
                      ->JoinCallback(Log("joined"))
                      ->PrependCallback(Log("prepended"));
  EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
  Step(0.25f);
  // Both callbacks sit at time 0, and the one added first fires first, even though the other was
  // prepended.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "prepended"}));
  Step(0.25f);  // Exactly at 0.5.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log.back(), "half");
  Step(0.25f);
  // The playhead moved on from 0.5 to 0.75 without firing "half" a second time.
  EXPECT_EQ(log.size(), 3u);
  Step(0.5f);
  // At 1.25 the playhead has passed 1, where "after a" and "joined" share a position. Join placed
  // the latter at the interval's start, not its end.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "prepended", "half", "after a", "joined"}));
  Step(1);
  EXPECT_EQ(log.size(), 5u);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, CallbackOrderFollowsTheTimeline) {
  // Within one step, items fire in timeline order, with tweens placed where they start.
  Sequence()
      ->Append(Move(a, 1, 1)->OnComplete(Log("a done")))
      ->AppendCallback(Log("cb"))
      ->Append(Move(b, 1, 1)->OnStart(Log("b start")));
  Step(1.5f);
  // All three events fall at time 1 within a single step, so the order must come from the timeline
  // and not from separate updates.
  EXPECT_EQ(log, (std::vector<std::string>{"a done", "cb", "b start"}));
}

TEST_F(SequenceTest, NestedTweenCallbacksFire) {
  int starts = 0, updates = 0, completes = 0;
  Sequence()->AppendInterval(0.5f)->Append(
      Move(a, 1, 1)->OnStart([&] { ++starts; })->OnUpdate([&] { ++updates; })->OnComplete([&] {
        ++completes;
      }));
  Step(0.25f);
  EXPECT_EQ(starts, 0);
  // The tween ends at 1.5, on the fifth of these frames; the other five must add no calls.
  Frames(10, 0.25f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 5);  // At 0.5 (start), 0.75, 1, 1.25 and 1.5.
}

TEST_F(SequenceTest, RestartLoopsReplayEverything) {
  int starts = 0;
  SequencePtr s = Sequence()
                      ->AppendCallback(Log("begin"))
                      ->Append(Move(a, 1, 1)->OnStart([&] { ++starts; }))
                      ->AppendCallback(Log("end"))
                      ->SetLoops(3);
  Step(1.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  // The step of 1.25 crosses the end of the first cycle, so "end" and the second "begin" fire in
  // the same update.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin"}));
  Step(1.75f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(starts, 1);  // A nested tween starts up only once.
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, OneBigStepAppliesEveryCycle) {
  int steps = 0;
  Sequence()
      ->Append(Move(a, 1, 1))
      ->InsertCallback(0.5f, Log("mid"))
      ->SetLoops(4)
      ->OnStepComplete([&] { ++steps; });
  // The step is far longer than the four 1 s cycles. Each cycle still runs its callback and its
  // step completion, and the surplus time is dropped.
  Step(100);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(steps, 4);
  EXPECT_FLOAT_EQ(a, 1);
}

TEST_F(SequenceTest, RestartRewindsNestedTweensToTheirCapturedStart) {
  a = 2;
  SequencePtr s = Sequence()->Append(Move(a, 4, 1))->Append(Move(b, 1, 1))->SetLoops(2);
  Step(1.5f);
  EXPECT_FLOAT_EQ(a, 4);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(0.75f);  // 0.25 into the second loop: b back at 0, a replays from 2.
  // The playhead is at 2.25, which is 0.25 into the second cycle, so a = 2 + (4 - 2) * 0.25 = 2.5.
  // Reading the start again at the loop would have found 4.
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(SequenceTest, YoyoRunsTheTimelineBackwards) {
  SequencePtr s = Sequence()
                      ->Append(Move(a, 1, 1))
                      ->Append(Move(b, 1, 1))
                      ->InsertCallback(0.5f, Log("mid"))
                      ->SetLoops(2, LoopType::Yoyo);
  Step(1.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(1);  // 0.5 s into the backward cycle: timeline at 1.5.
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(a, 1);
  Step(1);  // Timeline at 0.5.
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(log.size(), 2u);  // Inserted callbacks also fire on the way back.
  // The total of 4.5 s passes the end of the second cycle at 4, so the sequence finishes at the
  // start of the timeline and is killed.
  Step(1);
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, YoyoFiresEdgeCallbacksOncePerTurn) {
  Sequence()
      ->AppendCallback(Log("start"))
      ->Append(Move(a, 1, 1))
      ->AppendCallback(Log("end"))
      ->SetLoops(4, LoopType::Yoyo);
  // 16 frames of 0.25 s make four 1 s cycles. The playhead meets an edge at 0, 1, 2, 3 and 4,
  // hence five entries and not eight.
  Frames(16, 0.25f);
  // Forward: start, end. Backward: (end already fired at the turn) start. Then again.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "start", "end", "start"}));
}

TEST_F(SequenceTest, IncrementalLoopsContinueFromTheEnd) {
  SequencePtr s = Sequence()->Append(Move(a, 1, 1))->SetLoops(3, LoopType::Incremental);
  Step(1.5f);
  // The second cycle runs from 1 to 2 rather than from 0 again, so half way through it a is 1.5.
  EXPECT_FLOAT_EQ(a, 1.5f);
  Step(1.5f);
  EXPECT_FLOAT_EQ(a, 3);
}

TEST_F(SequenceTest, NestedSequences) {
  SequencePtr inner = Sequence()
                          ->AppendCallback(Log("inner start"))
                          ->Append(Move(b, 1, 1))
                          ->AppendCallback(Log("inner end"));
  SequencePtr outer = Sequence()->Append(Move(a, 1, 1))->Append(inner)->SetLoops(2);
  EXPECT_FLOAT_EQ(outer->Duration(), 4);
  // Append took ownership of the timing: from here on inner advances with outer and no longer by
  // itself.
  EXPECT_TRUE(inner->IsNested());
  Step(1.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(1);
  // At 2.5 in total the outer sequence is 0.5 into its second cycle, so a replays and inner waits
  // at its start.
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0);  // Rewound with the outer loop.
  Step(2);
  EXPECT_EQ(log,
            (std::vector<std::string>{"inner start", "inner end", "inner start", "inner end"}));
  // The nested sequence stays active through both outer cycles and ends with the outer one.
  EXPECT_FALSE(inner->IsActive());
}

TEST_F(SequenceTest, NestedSequenceWithItsOwnLoops) {
  SequencePtr inner = Sequence()
                          ->Append(Move(b, 1, 1))
                          ->InsertCallback(0.5f, Log("inner mid"))
                          ->SetLoops(2, LoopType::Yoyo);
  SequencePtr outer = Sequence()->Append(inner)->AppendCallback(Log("outer end"));
  // Both yoyo cycles of inner count towards its length, so "outer end" sits at 2.
  EXPECT_FLOAT_EQ(outer->Duration(), 2);
  Step(1.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(b, 0);
  // The inner callback fires at 0.5 going forward and again at 1.5 coming back.
  EXPECT_EQ(log, (std::vector<std::string>{"inner mid", "inner mid", "outer end"}));
}

TEST_F(SequenceTest, IncrementalLoopsReachIntoNestedSequences) {
  SequencePtr inner = Sequence()->Append(Move(b, 2, 1));
  Sequence()->Append(Move(a, 1, 1))->Append(inner)->SetLoops(2, LoopType::Incremental);
  Step(3.5f);
  // At 3.5 the playhead is 1.5 into the second cycle. There a has finished at 1 + 1 = 2, and b is
  // half way from 2 to 4, so the outer loop's offset has reached the nested sequence.
  EXPECT_FLOAT_EQ(a, 2);
  EXPECT_FLOAT_EQ(b, 3);
  Step(0.5f);
  EXPECT_FLOAT_EQ(b, 4);
}

TEST_F(SequenceTest, GotoMovesWithoutInsertedCallbacks) {
  SequencePtr s = Sequence()
                      ->Append(Move(a, 1, 1))
                      ->AppendCallback(Log("cb"))
                      ->Append(Move(b, 1, 1))
                      ->SetAutoKill(false);
  s->Goto(1.5f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_TRUE(log.empty());
  // Goto leaves the sequence paused, so Play is needed before the next step can move it.
  EXPECT_FALSE(s->IsPlaying());
  s->Goto(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0);
  s->Play();
  Step(1);
  // Played from 0.5 to 1.5, the playhead crosses the callback at 1; the jump across the same point
  // did not fire it.
  EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
}

TEST_F(SequenceTest, SequenceEaseRemapsTheTimeline) {
  Sequence()->Append(Move(a, 1, 1))->SetEase(Ease::InQuad);
  Step(0.5f);
  // The ease bends the sequence's own time: half way, InQuad puts the playhead at 0.25, and the
  // linear tween follows it.
  EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, SequenceDelayIsPartOfEveryLoop) {
  SequencePtr s = Sequence()->Append(Move(a, 1, 1))->SetDelay(0.5f)->SetLoops(2);
  // The delay adds to the cycle: 0.5 + 1 = 1.5.
  EXPECT_FLOAT_EQ(s->Duration(false), 1.5f);
  Step(1.5f);
  EXPECT_FLOAT_EQ(a, 1);
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0);  // Back at the start, waiting through the delay again.
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 0.25f);

  float p = 0;
  // With false as second argument the delay runs once, before the first cycle. After 2 s, 0.5 went
  // to the delay and 1 to the first cycle, which leaves 0.5 of the second.
  SequencePtr once = Sequence()->Append(Move(p, 1, 1))->SetDelay(0.5f, false)->SetLoops(2);
  EXPECT_FLOAT_EQ(once->Duration(false), 1);
  Step(2);
  EXPECT_FLOAT_EQ(p, 0.5f);
}

TEST_F(SequenceTest, NothingCanBeAddedOnceStarted) {
  SequencePtr s = Sequence()->Append(Move(a, 1, 1));
  Step(0.25f);
  s->Append(Move(b, 1, 1));
  // The refused Append leaves the length at 1 and reports a warning instead of failing.
  EXPECT_FLOAT_EQ(s->Duration(), 1);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SequenceTest, ATweenCanBeNestedOnlyOnceAndBeforeItStarts) {
  TweenerPtr<float> t = Move(a, 1, 1);
  SequencePtr s1 = Sequence()->Append(t);
  Sequence()->Append(t);
  EXPECT_EQ(warnings.size(), 1u);
  TweenerPtr<float> running = Move(b, 1, 1);
  Step(0.25f);
  Sequence()->Append(running);
  EXPECT_EQ(warnings.size(), 2u);
  // A tween that has already advanced on its own stays a top-level tween.
  EXPECT_FALSE(running->IsNested());
}

TEST_F(SequenceTest, NestedTweensCannotBeControlledAlone) {
  TweenerPtr<float> t = Move(a, 1, 1)->SetTarget(&a);
  SequencePtr s = Sequence()->Append(t);
  t->Kill();
  t->Complete();
  t->Pause();
  EXPECT_EQ(Kill(&a), 0);  // Global controls only see top-level tweens.
  EXPECT_TRUE(t->IsActive());
  // Three direct calls were ignored but two warnings came out, so a refusal is not always
  // reported.
  EXPECT_EQ(warnings.size(), 2u);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_TRUE(t->IsPlaying());  // As its sequence.
  s->Pause();
  EXPECT_FALSE(t->IsPlaying());
  s->Kill();
  // Killing the sequence takes its nested tweens with it.
  EXPECT_FALSE(t->IsActive());
}

TEST_F(SequenceTest, EmptySequenceIsKilledSilently) {
  // Nothing but an interval, with no handler attached, so the first update removes it long before
  // the interval is over. The interval with an OnComplete in the last test does run its handler.
  SequencePtr s = Sequence()->AppendInterval(1);
  Step(0.1f);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, CompleteSkipsInsertedCallbacksUnlessAsked) {
  int completes = 0;
  SequencePtr s = Sequence()
                      ->Append(Move(a, 1, 1))
                      ->AppendCallback(Log("cb"))
                      ->Append(Move(b, 1, 1)->OnComplete([&] { ++completes; }))
                      ->OnComplete(Log("done"));
  s->Complete();
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(completes, 1);
  // Plain Complete skips the inserted "cb", while the nested tween's own OnComplete and the
  // sequence's still run.
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
  EXPECT_FALSE(s->IsActive());

  log.clear();
  SequencePtr s2 = Sequence()->AppendCallback(Log("cb"))->Append(Move(c, 1, 1));
  // Passing true makes the inserted callbacks fire on the way to the end.
  s2->Complete(true);
  EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
}

TEST_F(SequenceTest, KillFromAnInsertedCallback) {
  SequencePtr s = Sequence();
  // The callback keeps a raw pointer, since a SequencePtr stored inside the sequence's own
  // callback would keep the sequence alive.
  TweenSequence* raw = s.get();
  s->Append(Move(a, 1, 1))->AppendCallback([raw] { raw->Kill(); })->Append(Move(b, 1, 1));
  // With the test's handle gone, the step below still has to run the sequence and survive its
  // death in the middle.
  s.reset();
  Step(1.5f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0);  // Never reached: the sequence died at the callback.
  EXPECT_EQ(TotalActiveTweens(), 0);
}

TEST_F(SequenceTest, KeptSequenceRestartsAndPlaysBackwards) {
  // BodyAnimation-style: loop false, kept alive after it ends, then played in reverse.
  SequencePtr s = Sequence()->Append(Move(a, 2, 1))->Append(Move(b, 2, 1))->SetAutoKill(false);
  Step(2);
  EXPECT_TRUE(s->IsComplete());
  EXPECT_TRUE(s->IsActive());
  s->PlayBackwards();
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 2);
  // Backwards from 2 by 0.5 puts the playhead at 1.5, where a is at its end and b half way.
  EXPECT_FLOAT_EQ(b, 1);
  Step(1);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0);
  Step(1);
  EXPECT_FLOAT_EQ(a, 0);
  // Reaching 0 backwards stops the playback but does not kill the kept sequence, so Restart still
  // works.
  EXPECT_FALSE(s->IsPlaying());
  s->Restart();
  Step(1.5f);
  EXPECT_FLOAT_EQ(a, 2);
  EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTest, RestartReplaysCallbacksAtZero) {
  SequencePtr s =
      Sequence()->AppendCallback(Log("zero"))->Append(Move(a, 1, 1))->SetAutoKill(false);
  Step(2);
  s->Restart();
  Step(0.5f);
  // The restarted run passes time 0 again, so a callback placed there fires once per run.
  EXPECT_EQ(log, (std::vector<std::string>{"zero", "zero"}));
}

TEST_F(SequenceTest, ZeroDurationItems) {
  // A zero-length tween sets its end value when the playhead passes it.
  SequencePtr s = Sequence()
                      ->Append(Move(a, 1, 1))
                      ->Append(Move(b, 5, 0))
                      ->Append(Move(c, 1, 1))
                      ->SetLoops(2, LoopType::Yoyo);
  Step(0.5f);
  EXPECT_FLOAT_EQ(b, 0);
  Step(1);
  // The zero-length tween sits at 1, and with the playhead at 1.5 it has been passed.
  EXPECT_FLOAT_EQ(b, 5);
  Step(1);  // Backward cycle, timeline at 1.5.
  EXPECT_FLOAT_EQ(b, 5);
  Step(1);  // Timeline at 0.5: b undone.
  EXPECT_FLOAT_EQ(b, 0);

  log.clear();
  Sequence()->AppendCallback(Log("only"));  // A sequence of nothing but a callback.
  // The sequence has no length at all, yet its callback fires on the first update.
  Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"only"}));
}

TEST_F(SequenceTest, RelativeSequenceMakesNestedTweensRelative) {
  a = 10;
  Sequence()->Append(Move(a, 1, 1))->SetRelative();
  Step(1);
  // With SetRelative the end value is an offset from the start: 10 + 1 = 11.
  EXPECT_FLOAT_EQ(a, 11);
}

TEST_F(SequenceTest, FromInsideASequence) {
  a = 5;
  Sequence()->AppendInterval(1)->Append(Move(a, 0, 1)->From());
  EXPECT_FLOAT_EQ(a, 0);  // From sets the start value at once.
  Step(1.5f);
  // From swaps the ends, so a runs from 0 back to 5 and is at 2.5 half way, 0.5 s after the
  // interval.
  EXPECT_FLOAT_EQ(a, 2.5f);
}

TEST_F(SequenceTest, ManyTweensCreatedDuringAPassAreSafe) {
  // Each callback creates new sequences; the vector of active tweens grows during the pass.
  int fired = 0;
  for (int i = 0; i < 50; ++i) {
    Sequence()->AppendCallback([&] {
      ++fired;
      for (int k = 0; k < 20; ++k) Sequence()->AppendInterval(1)->OnComplete([&] { ++fired; });
    });
  }
  Step(0.5f);
  EXPECT_EQ(fired, 50);  // The new ones wait for the next pass.
  // One step covers the full 1 s interval of the new sequences, so all 50 * 20 finish in it.
  Step(1);
  EXPECT_EQ(fired, 50 + 50 * 20);
}

}  // namespace
}  // namespace engine::tween
