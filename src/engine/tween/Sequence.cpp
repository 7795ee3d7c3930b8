/*
 * Builds a timeline of tweens, gaps and callbacks, then plays it by moving one playhead. The
 * building methods fill items_ and stretch duration_, and lastInsert_ remembers where a Join
 * lands; Startup then sorts the items, an order that Sweep depends on. On each move Render cuts
 * the travelled time into cycles, SweepCycle maps each piece through the ease and the Yoyo
 * mirroring, and Sweep fires callbacks and moves nested tweens, while EnterCycle resets those
 * tweens between cycles. User callbacks may kill the sequence midway, so the playing methods ask
 * CheckAlive before going on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <climits>

namespace engine::tween {

using detail::MoveMode;

// Linear replaces the library default so that timeline positions match elapsed time unless an ease
// is set.
TweenSequence::TweenSequence(detail::CreateKey) : FluentTween<TweenSequence>(true) {
  ease_ = Ease::Linear;
}

// ---- Building ----

bool TweenSequence::CanAdd(const char* what) const {
  // A killed sequence refuses quietly; the other refusals warn.
  if (killed_) return false;
  if (started_) {
    detail::Warn(std::string(what) + ": the sequence has already started; nothing can be added");
    return false;
  }
  if (parent_) {
    detail::Warn(std::string(what) + ": the sequence is nested; nothing can be added");
    return false;
  }
  return true;
}

bool TweenSequence::CanNest(const TweenPtr& tween, const char* what) const {
  if (!CanAdd(what)) return false;
  const char* problem = nullptr;
  // The null test has to come first, since the later branches dereference the tween.
  if (!tween) {
    problem = "no tween";
  } else if (tween.get() == this) {
    problem = "a sequence cannot contain itself";
  } else if (tween->killed_) {
    problem = "the tween is not active";
  } else if (tween->parent_) {
    problem = "the tween is already in a sequence";
  } else if (tween->started_ || tween->playedOnce_) {
    problem = "the tween has already started";
  }
  if (problem) {
    detail::Warn(std::string(what) + ": " + problem + "; ignored");
    return false;
  }
  return true;
}

// Takes ownership and folds the tween's delay into its place on the timeline. A tween of duration
// 1 with 2 loops and delay 0.5, added at 2, covers 2.5 to 4.5.
void TweenSequence::AddTween(double at, const TweenPtr& tween) {
  Tween& t = *tween;
  if (t.loops_ < 0) {
    detail::Warn("infinite loops are not allowed inside a sequence; they become INT_MAX");
    // Must happen before FullDuration is read below, which is infinite for negative loops and
    // would make the sequence's end infinite too.
    t.loops_ = INT_MAX;
  }
  t.parent_ = this;
  t.autoKill_ = false;
  t.speedBased_ = false;
  t.playing_ = true;
  t.backwards_ = false;
  const double start = at + t.delay_;
  t.delay_ = 0;
  t.elapsedDelay_ = 0;
  // The delay now lives in the item's start, so the tween must not wait for it a second time.
  t.delayComplete_ = true;
  Item item;
  item.start = start;
  item.end = start + t.FullDuration();
  item.tween = tween;
  duration_ = std::max(duration_, item.end);
  items_.push_back(std::move(item));
  lastInsert_ = at;
  detail::MarkDirty();  // The manager drops its reference; the sequence owns the tween now.
}

// An empty callback adds no item, yet it still moves lastInsert_ and can lengthen the sequence.
void TweenSequence::AddCallback(double at, Callback callback) {
  Item item;
  item.start = at;
  item.end = at;
  item.callback = std::move(callback);
  duration_ = std::max(duration_, at);
  lastInsert_ = at;
  if (item.callback) items_.push_back(std::move(item));
}

void TweenSequence::Shift(double by) {
  for (Item& item : items_) {
    item.start += by;
    item.end += by;
  }
}

SequencePtr TweenSequence::Append(const TweenPtr& tween) {
  if (CanNest(tween, "Append")) AddTween(duration_, tween);
  return Self();
}

SequencePtr TweenSequence::Join(const TweenPtr& tween) {
  if (CanNest(tween, "Join")) AddTween(lastInsert_, tween);
  return Self();
}

SequencePtr TweenSequence::Insert(float atPosition, const TweenPtr& tween) {
  if (CanNest(tween, "Insert")) AddTween(std::max(0.f, atPosition), tween);
  return Self();
}

SequencePtr TweenSequence::Prepend(const TweenPtr& tween) {
  if (CanNest(tween, "Prepend")) {
    // Read before AddTween, which zeroes the delay and caps the loops. The sum equals the span
    // AddTween will occupy, so the shifted items begin right where the new tween ends.
    const double length =
        tween->delay_ + (tween->loops_ < 0 ? tween->duration_ * INT_MAX : tween->FullDuration());
    Shift(length);
    duration_ += length;
    AddTween(0, tween);
  }
  return Self();
}

SequencePtr TweenSequence::AppendInterval(float seconds) {
  if (CanAdd("AppendInterval")) {
    // Set before the duration grows, so a following Join lands at the start of the gap. Negative
    // seconds count as 0.
    lastInsert_ = duration_;
    duration_ += std::max(0.f, seconds);
  }
  return Self();
}

SequencePtr TweenSequence::PrependInterval(float seconds) {
  if (CanAdd("PrependInterval")) {
    const double by = std::max(0.f, seconds);
    Shift(by);
    duration_ += by;
    // The gap now begins at 0, so a following Join runs alongside it.
    lastInsert_ = 0;
  }
  return Self();
}

SequencePtr TweenSequence::AppendCallback(Callback callback) {
  if (CanAdd("AppendCallback")) AddCallback(duration_, std::move(callback));
  return Self();
}

SequencePtr TweenSequence::PrependCallback(Callback callback) {
  if (CanAdd("PrependCallback")) AddCallback(0, std::move(callback));
  return Self();
}

SequencePtr TweenSequence::JoinCallback(Callback callback) {
  if (CanAdd("JoinCallback")) AddCallback(lastInsert_, std::move(callback));
  return Self();
}

SequencePtr TweenSequence::InsertCallback(float atPosition, Callback callback) {
  if (CanAdd("InsertCallback")) AddCallback(std::max(0.f, atPosition), std::move(callback));
  return Self();
}

// Makes the delay part of the timeline, so it accumulates over repeated calls, unlike the base
// version, which overwrites delay_.
void TweenSequence::ApplyDelay(float seconds) {
  if (seconds > 0) PrependInterval(seconds);
}

SequencePtr TweenSequence::SetDelay(float seconds, bool asPrependedInterval) {
  if (asPrependedInterval) {
    ApplyDelay(seconds);
  } else {
    Tween::ApplyDelay(seconds);
  }
  return Self();
}

void TweenSequence::ApplyRelative(bool relative) {
  if (started_ || killed_) return;
  relative_ = relative;
}

void TweenSequence::MarkRelativeFromSequence() { relative_ = true; }

// ---- Lifetime ----

bool TweenSequence::Startup() {
  if (!CheckAlive()) return false;
  // Returning false makes DoStartup kill the sequence. One that holds intervals alone still runs
  // if it has a callback of its own.
  if (items_.empty() && !HasAnyCallback()) return false;  // Nothing would ever happen.
  // Sweep stops at the first start beyond the playhead, so order matters; the stable sort keeps
  // items with equal starts in the order they were added.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
  if (relative_) {
    for (Item& item : items_) {
      if (item.tween) item.tween->MarkRelativeFromSequence();
    }
  }
  return true;
}

// Clearing items_ drops the sequence's references to its nested tweens, so their callbacks are
// released first.
void TweenSequence::ReleaseResources() {
  Tween::ReleaseResources();
  for (Item& item : items_) {
    if (item.tween) item.tween->ReleaseResources();
  }
  items_.clear();
}

// Nested tweens are marked without running their onKill callbacks.
void TweenSequence::MarkKilled() {
  Tween::MarkKilled();
  for (Item& item : items_) {
    if (item.tween) item.tween->MarkKilled();
  }
}

void TweenSequence::ApplyParentIncrement(int64_t delta) {
  for (Item& item : items_) {
    if (item.tween) item.tween->ApplyParentIncrement(delta);
  }
}

// ---- Playing ----

double TweenSequence::Map(double cyclePosition, bool mirrored) const {
  // Turns a position within a cycle into a timeline position. A mirrored cycle counts from the
  // end: with duration 4, position 1 becomes 3 before easing.
  const double d = duration_;
  const double p = mirrored ? d - cyclePosition : cyclePosition;
  if (p <= 0) return 0;
  if (p >= d) return d;
  if (ease_ == Ease::Linear && !customEase_) return p;
  // The clamp holds overshooting eases inside the timeline, so the playhead waits at an end during
  // the overshoot.
  return std::clamp(d * EaseValue(p, d), 0.0, d);
}

void TweenSequence::Render(double from, bool backward, MoveMode mode) {
  const double to = elapsed_;
  if (!(duration_ > 0)) {
    // With no length there are no cycles to split, so the single instant at 0 is swept
    // inclusively.
    Sweep(0, 0, !backward, !backward, mode);
  } else {
    int64_t c0, c1;
    double p0, p1;
    Split(from, c0, p0);
    Split(to, c1, p1);
    const bool forward = to > from || (to == from && !backward);
    // Restart/Incremental cycles begin with a jump back to the start, so their first instant is
    // swept; a Yoyo cycle begins where the previous one ended, which was swept already.
    const bool boundaryInclusive = loopType_ != LoopType::Yoyo;
    if (forward) {
      // With duration 2, moving from 1.5 to 4.5 in an endless sequence sweeps 1.5 to 2 in cycle 0,
      // 0 to 2 in cycle 1 and 0 to 0.5 in cycle 2. A long frame thus does not skip callbacks in
      // between.
      SweepCycle(c0, p0, c0 == c1 ? p1 : duration_, true, freshStart_, mode);
      for (int64_t c = c0 + 1; c <= c1; ++c) {
        if (!CheckAlive()) return;
        EnterCycle(true);
        if (!CheckAlive()) return;
        SweepCycle(c, 0, c == c1 ? p1 : duration_, true, boundaryInclusive, mode);
      }
    } else {
      SweepCycle(c0, p0, c0 == c1 ? p1 : 0, false, false, mode);
      for (int64_t c = c0 - 1; c >= c1; --c) {
        if (!CheckAlive()) return;
        EnterCycle(false);
        if (!CheckAlive()) return;
        SweepCycle(c, duration_, c == c1 ? p1 : 0, false, boundaryInclusive, mode);
      }
    }
  }
  // Back at the start without its callbacks having fired (rewound or scrubbed): replaying fires
  // the callbacks at 0 again.
  freshStart_ = AtStart() && mode != MoveMode::Update;
}

void TweenSequence::EnterCycle(bool forward) {
  // A Yoyo cycle continues from where the last one ended, so its nested tweens are already in
  // place.
  if (loopType_ == LoopType::Yoyo) return;
  // Applied before the tweens are reset below, so they are rendered with the new cycle's offset.
  if (loopType_ == LoopType::Incremental) ApplyParentIncrement(forward ? 1 : -1);
  if (forward) {
    // Scrub everything back to the start, last item first, without callbacks.
    for (size_t i = items_.size(); i-- > 0;) {
      Tween* t = items_[i].tween.get();
      if (!t || t->killed_ || !t->started_) continue;
      t->MoveTo(0, true, MoveMode::Silent);
      if (!CheckAlive()) return;
    }
  } else {
    for (Item& item : items_) {
      // A cycle entered backwards begins at its end, so started tweens are put at their final
      // state, in timeline order.
      Tween* t = item.tween.get();
      if (!t || t->killed_ || !t->started_) continue;
      t->MoveTo(t->FullDuration(), false, MoveMode::Silent);
      if (!CheckAlive()) return;
    }
  }
}

void TweenSequence::SweepCycle(int64_t cycle, double from, double to, bool forward, bool inclusive,
                               MoveMode mode) {
  // Odd cycles of a Yoyo run the timeline in reverse.
  const bool mirrored = loopType_ == LoopType::Yoyo && (cycle & 1);
  const double ta = Map(from, mirrored);
  const double tb = Map(to, mirrored);
  // Eases that overshoot can make a forward step move the timeline backwards.
  const bool timelineForward = tb > ta || (tb == ta && forward != mirrored);
  Sweep(ta, tb, timelineForward, inclusive, mode);
}

// Moves the timeline from ta to tb. Callbacks fire when the playhead reaches them (at ta only when
// `inclusive`). Nested tweens whose span meets the swept range are moved to their place at tb;
// zero-length tweens complete when swept forwards and rewind when swept backwards.
void TweenSequence::Sweep(double ta, double tb, bool forward, bool inclusive, MoveMode mode) {
  // Goto and Silent moves reposition nested tweens without firing the timeline's callbacks.
  const bool fireCallbacks = mode == MoveMode::Update;
  if (forward) {
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.start > tb) break;  // Sorted by start.
      if (!item.tween) {
        if (fireCallbacks && (item.start > ta || (inclusive && item.start >= ta))) {
          item.callback();
          if (!CheckAlive()) return;
        }
        continue;
      }
      Tween* t = item.tween.get();
      if (t->killed_) continue;
      const bool instant = item.end <= item.start;
      // Skips tweens that ended at or before ta. An instant one ending exactly at ta still runs,
      // since it has no span that could reach past ta.
      if (!(item.end > ta || (instant && item.end >= ta))) continue;
      // A tween that fails to start is killed by DoStartup, and the rest of the timeline carries
      // on.
      if (!t->started_ && !t->DoStartup()) continue;
      // At or past the end the exact full duration is used, so rounding in tb - start cannot leave
      // the tween just short of complete.
      const double local = tb >= item.end ? t->FullDuration() : tb - item.start;
      t->MoveTo(local, false, mode);
      if (!CheckAlive()) return;
    }
  } else {
    // No early break here: the items are sorted by start, which says nothing about where a long
    // one ends.
    for (size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (!item.tween) {
        if (fireCallbacks && item.start >= tb &&
            (item.start < ta || (inclusive && item.start <= ta))) {
          item.callback();
          if (!CheckAlive()) return;
        }
        continue;
      }
      Tween* t = item.tween.get();
      // A tween that never started has changed nothing, so there is nothing to undo.
      if (t->killed_ || !t->started_) continue;
      const bool instant = item.end <= item.start;
      if (instant ? (item.start < tb || item.start > ta) : (item.end <= tb || item.start >= ta)) {
        continue;
      }
      const double local = tb <= item.start ? 0 : tb - item.start;
      t->MoveTo(local, true, mode);
      if (!CheckAlive()) return;
    }
  }
}

}  // namespace engine::tween
