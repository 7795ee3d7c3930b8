#pragma once
// Sequences: a timeline of nested tweens, intervals and callbacks. Include "engine/tween/Tween.h"
// rather than this file.
#include <vector>

#include "engine/tween/TweenBase.h"

namespace engine::tween {

// Items cover [start, end] on the sequence's timeline; the duration is the largest end (or more,
// after intervals). "L" below is the insertion time of the last added item.
// Nothing can be added once the sequence has started updating; a tween can be nested only once,
// and only before it has started. A nested tween's delay becomes part of its place on the
// timeline; its auto-kill and speed-based settings are turned off; infinite loops become INT_MAX.
// Nested tweens start up (capture their start values) when the playhead first reaches them.
class TweenSequence final : public FluentTween<TweenSequence> {
 public:
  explicit TweenSequence(detail::CreateKey);

  SequencePtr Append(const TweenPtr& tween);                    // At the current duration.
  SequencePtr Join(const TweenPtr& tween);                      // At L.
  SequencePtr Insert(float atPosition, const TweenPtr& tween);  // At atPosition.
  SequencePtr Prepend(const TweenPtr& tween);  // At 0, everything else pushed back by its length.
  SequencePtr AppendInterval(float seconds);   // L = the interval's start.
  SequencePtr PrependInterval(float seconds);
  SequencePtr AppendCallback(Callback callback);   // Zero-length, at the current duration.
  SequencePtr PrependCallback(Callback callback);  // At 0, nothing is pushed back.
  SequencePtr JoinCallback(Callback callback);     // At L.
  SequencePtr InsertCallback(float atPosition, Callback callback);

  // SetDelay(x) is PrependInterval(x): the delay is part of the timeline and repeats every loop.
  // SetDelay(x, false) is a one-time delay before the first loop, as on a value tween.
  using FluentTween<TweenSequence>::SetDelay;
  SequencePtr SetDelay(float seconds, bool asPrependedInterval);

 protected:
  bool Startup() override;
  void Render(double from, bool backward, detail::MoveMode mode) override;
  void ReleaseResources() override;
  void MarkKilled() override;
  void ApplyParentIncrement(int64_t delta) override;
  void ApplyDelay(float seconds) override;
  void ApplyRelative(bool relative) override;
  void MarkRelativeFromSequence() override;
  void OnRewound() override { freshStart_ = true; }

 private:
  struct Item {
    double start = 0;
    double end = 0;
    TweenPtr tween;     // Null for callbacks.
    Callback callback;  // Empty for tweens.
  };

  SequencePtr Self() { return std::static_pointer_cast<TweenSequence>(shared_from_this()); }
  bool CanAdd(const char* what) const;
  bool CanNest(const TweenPtr& tween, const char* what) const;
  void AddTween(double at, const TweenPtr& tween);
  void AddCallback(double at, Callback callback);
  void Shift(double by);
  double Map(double cyclePosition, bool mirrored) const;
  void EnterCycle(bool forward);
  void SweepCycle(int64_t cycle, double from, double to, bool forward, bool inclusive,
                  detail::MoveMode mode);
  void Sweep(double from, double to, bool forward, bool inclusive, detail::MoveMode mode);

  std::vector<Item> items_;
  double lastInsert_ = 0;
  bool freshStart_ = true;  // The instant at 0 has not been swept since the last (re)start.
};

}  // namespace engine::tween
