/*
 * Moves tweens through time and keeps the process-wide list of them. Update and FixedUpdate run a
 * pass that gives each playing top-level tween its scaled delta; Advance uses up the delay, starts
 * the tween if needed and calls MoveTo, which renders the new position and then fires callbacks.
 * Goto, Restart and Complete end in the same MoveTo with other modes. Killing just sets flags and
 * marks the list dirty, and Compact removes the dead once the outermost Busy scope closes. Until
 * then the list may grow but not shrink, so indices and raw pointers stay usable while callbacks
 * run.
 */
#include "engine/tween/Tween.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine::tween {

namespace detail {

// splitmix64: tiny, seedable and identical on every platform and standard library.
class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5EED5EED5EED5EEDull;
  void Seed(uint64_t seed) { state_ = seed; }
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Range(float min, float max) {
    // The top 53 bits fit a double exactly, so u stays below 1.
    const double u = static_cast<double>(Next() >> 11) * 0x1.0p-53;  // [0, 1)
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
  }

 private:
  uint64_t state_ = kDefaultSeed;
};

// The process-wide tween manager: owns every top-level tween until it is killed.
class Manager {
 public:
  std::vector<TweenPtr>
      active;  // Top-level tweens in creation order (killed ones until compacted).
  std::vector<TweenPtr> graveyard;  // Scratch list of compaction, kept for its capacity.
  int depth = 0;                    // Library calls on the stack.
  bool dirty = false;               // Something was killed or nested since the last compaction.
  float timeScale = 1;
  Ease defaultEase = Ease::OutQuad;
  Random random;
  WarningHandler warn;

  void RunPass(UpdateType type, float scaledDelta, float unscaledDelta) {
    // Holds off Compact for the whole loop; without it a nested library call could move or free
    // the tweens being walked.
    Busy busy;
    // Tweens created during the pass are appended and wait for the next pass.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
      Tween* t = active[i].get();
      // Checked when the tween's turn comes, because callbacks earlier in the pass may have
      // killed, nested or paused it.
      if (t->killed_ || t->parent_ || !t->playing_ || t->updateType_ != type) continue;
      // ignoreTimeScale_ only selects which delta is used; the library's and the tween's own scale
      // apply either way. A delta of 0.02 at scales 0.5 and 2 stays 0.02.
      const float delta =
          (t->ignoreTimeScale_ ? unscaledDelta : scaledDelta) * timeScale * t->timeScale_;
      // Skips paused time, negative steps and NaN, which fails the comparison.
      if (!(delta >= 1e-6f)) continue;
      t->Advance(delta);
    }
  }

  // Removes killed and nested tweens, keeping the order of the rest. The flag is cleared first, so
  // anything killed while resources are being released sets it again and causes another round.
  void Compact() {
    while (dirty && depth == 0) {
      dirty = false;
      ++depth;  // Destructors of released callbacks may call back into the library.
      size_t kept = 0;
      for (size_t i = 0; i < active.size(); ++i) {
        Tween* t = active[i].get();
        if (t->parent_ != nullptr) continue;  // Nested since: its sequence owns it now.
        if (t->killed_) {
          // Parked rather than destroyed here: releasing callbacks can run user destructors that
          // append to active, which must not happen while it is being shifted.
          graveyard.push_back(std::move(active[i]));
        } else {
          if (i != kept) active[kept] = std::move(active[i]);
          ++kept;
        }
      }
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(kept), active.end());
      for (TweenPtr& t : graveyard) t->ReleaseResources();
      graveyard.clear();
      --depth;
    }
  }

  template <class F>
  int ForEachMatching(const TargetOrId& key, F&& fn) {
    Busy busy;
    int affected = 0;
    // The count is fixed up front so that tweens created by fn are not visited, and elements are
    // reached by index because an append may reallocate the vector.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
      Tween* t = active[i].get();
      if (t->killed_ || t->parent_ || !key.Matches(*t)) continue;
      if (fn(*t)) ++affected;
    }
    return affected;
  }

  void ResetAll() {
    // Keeps destructors that call into the library from starting a compaction during the reset.
    ++depth;
    // Marks everything before releasing anything, and runs no onKill callbacks. The warning
    // handler is left in place.
    for (TweenPtr& t : active) t->MarkKilled();
    std::vector<TweenPtr> all;
    all.swap(active);
    for (TweenPtr& t : all) t->ReleaseResources();
    all.clear();
    --depth;
    dirty = false;
    timeScale = 1;
    defaultEase = Ease::OutQuad;
    random.Seed(Random::kDefaultSeed);
  }
};

Manager& M() {
  static Manager manager;
  return manager;
}

Busy::Busy() { ++M().depth; }
Busy::~Busy() {
  Manager& m = M();
  // Only the outermost scope compacts, when no library call is left on the stack.
  if (--m.depth == 0) m.Compact();
}

void Register(const TweenPtr& tween) { M().active.push_back(tween); }
void MarkDirty() { M().dirty = true; }
Ease DefaultEase() { return M().defaultEase; }
float RandomRange(float min, float max) { return M().random.Range(min, max); }

void Warn(const std::string& message) {
  Manager& m = M();
  if (m.warn) {
    m.warn(message);
  } else {
    std::fprintf(stderr, "tween: %s\n", message.c_str());
  }
}

}  // namespace detail

using detail::M;
using detail::MoveMode;

// ---- TargetOrId ----

bool TargetOrId::Matches(const Tween& tween) const {
  switch (kind_) {
    case Kind::Target:
      // A null target matches nothing; otherwise a key built from null would select every tween
      // without a target.
      return tween.target_ != nullptr && tween.target_ == target_;
    case Kind::IntId:
      return tween.idKind_ == Tween::IdKind::Int && tween.intId_ == intId_;
    case Kind::StringId:
      return tween.idKind_ == Tween::IdKind::String && tween.stringId_ == stringId_;
  }
  return false;
}

// ---- Tween: settings ----

Tween::Tween(bool isSequence) : isSequence_(isSequence) {}
Tween::~Tween() = default;

void Tween::ApplyEase(Ease ease, float overshootOrAmplitude, float period) {
  // Unset is resolved at this moment, so a later SetDefaultEase does not alter tweens already
  // configured.
  ease_ = ease == Ease::Unset ? M().defaultEase : ease;
  overshoot_ = overshootOrAmplitude;
  period_ = period;
  // EaseValue prefers a custom curve, so it must go for the new ease to take effect.
  customEase_ = nullptr;
}

void Tween::ApplyCustomEase(EaseFunction custom) { customEase_ = std::move(custom); }

void Tween::ApplyDelay(float seconds) {
  if (started_ || killed_) return;
  if (parent_) {
    detail::Warn("SetDelay on a nested tween is ignored");
    return;
  }
  delay_ = std::max(0.f, seconds);
  elapsedDelay_ = 0;
  // A zero or negative delay counts as already served.
  delayComplete_ = delay_ <= 0;
}

void Tween::ApplyLoops(int loops, LoopType type) {
  if (started_ || killed_) return;
  if (parent_) {
    detail::Warn("SetLoops on a nested tween is ignored");
    return;
  }
  // Zero becomes a single cycle and anything below -1 becomes -1, the value for endless looping.
  if (loops == 0) loops = 1;
  if (loops < -1) loops = -1;
  loops_ = loops;
  loopType_ = type;
}

void Tween::ApplyUpdate(UpdateType type, bool ignoreTimeScale) {
  updateType_ = type;
  ignoreTimeScale_ = ignoreTimeScale;
}

void Tween::ApplyAutoKill(bool autoKill) {
  if (parent_) return;  // Nested tweens never auto-kill.
  autoKill_ = autoKill;
}

void Tween::ApplyId(int id) {
  idKind_ = IdKind::Int;
  intId_ = id;
  stringId_.clear();
}

void Tween::ApplyId(std::string id) {
  idKind_ = IdKind::String;
  stringId_ = std::move(id);
}

void Tween::ApplyLink(std::weak_ptr<const void> owner) {
  link_ = std::move(owner);
  // A separate flag is needed because a weak_ptr that was never set also reports itself expired.
  hasLink_ = true;
}

void Tween::ApplyRelative(bool relative) {
  if (started_ || killed_) return;
  relative_ = relative;
}

void Tween::ApplySpeedBased(bool speedBased) {
  if (started_ || killed_ || parent_) return;
  speedBased_ = speedBased;
}

// ---- Tween: queries ----

bool Tween::IsPlaying() const {
  if (killed_) return false;
  const Tween* root = Root();
  return root->playing_ && !root->killed_;
}

const Tween* Tween::Root() const {
  const Tween* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

double Tween::FullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops_;
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops) return static_cast<float>(elapsed_);
  int64_t cycle;
  double pos;
  Split(elapsed_, cycle, pos);
  return static_cast<float>(pos);
}

float Tween::Duration(bool includeLoops) const {
  return static_cast<float>(includeLoops ? FullDuration() : duration_);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  // A tween without length has no fraction to report, so it jumps from 0 to 1 on completion.
  if (!(duration_ > 0)) return complete_ ? 1.f : 0.f;
  if (includeLoops && loops_ >= 0) return static_cast<float>(elapsed_ / FullDuration());
  int64_t cycle;
  double pos;
  Split(elapsed_, cycle, pos);
  return static_cast<float>(pos / duration_);
}

int Tween::CompletedLoops() const {
  if (complete_) return loops_;
  if (!(duration_ > 0)) return 0;
  double c = std::floor(elapsed_ / duration_);
  if (loops_ >= 0) c = std::min(c, static_cast<double>(loops_));
  // The clamp keeps a very long endless run within the range of int.
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(INT_MAX)));
}

// Turns total elapsed time into a zero-based cycle and a position within it. With duration 2 and
// endless loops, elapsed 5 gives cycle 2 at 1, while elapsed 4 gives cycle 1 at 2.
void Tween::Split(double elapsed, int64_t& cycle, double& position) const {
  const double d = duration_;
  if (!(d > 0)) {
    // Without length, complete_ alone tells whether the last cycle was reached.
    cycle = complete_ ? std::max(loops_, 1) - 1 : 0;
    position = 0;
    return;
  }
  // At or past the end the last cycle is held at its full position, so no cycle beyond the loop
  // count is reported.
  if (loops_ >= 0 && elapsed >= d * loops_) {
    cycle = loops_ - 1;
    position = d;
    return;
  }
  if (!(elapsed > 0)) {
    cycle = 0;
    position = 0;
    return;
  }
  // An exact multiple of the duration shows the end of the cycle it completes; the next cycle
  // begins just after it.
  double c = std::max(0.0, std::ceil(elapsed / d) - 1);
  double pos = elapsed - c * d;
  if (pos > d) {  // Rounding.
    c += 1;
    pos -= d;
  } else if (pos <= 0 && c > 0) {
    c -= 1;
    pos += d;
  }
  cycle = static_cast<int64_t>(c);
  position = std::clamp(pos, 0.0, d);
}

double Tween::EaseValue(double time, double duration) const {
  if (customEase_) return customEase_(static_cast<float>(time), static_cast<float>(duration));
  return Evaluate(ease_, static_cast<float>(time), static_cast<float>(duration), overshoot_,
                  period_);
}

bool Tween::HasAnyCallback() const {
  return onStart_ || onUpdate_ || onStepComplete_ || onComplete_ || onKill_ || onRewind_;
}

// ---- Tween: the playhead ----

bool Tween::CheckAlive() {
  // Checks the tween and each sequence around it, as the death of an outer one stops this one too.
  // An expired link kills its tween without onKill.
  for (Tween* t = this; t; t = t->parent_) {
    if (t->killed_) return false;
    if (t->hasLink_ && t->link_.expired()) {
      t->KillSilently();
      return false;
    }
  }
  return true;
}

bool Tween::Invoke(Callback& cb) {
  if (cb) {
    // Run a moved-out copy so the callback may replace itself (or be dropped) while it runs.
    Callback running = std::move(cb);
    cb = nullptr;
    running();
    // Put back only if the callback did not install a replacement.
    if (!cb) cb = std::move(running);
  }
  // The callback may have killed the tween, so callers stop when this returns false.
  return CheckAlive();
}

// Sets the state, renders, then fires callbacks. Update mode fires all that apply; Goto leaves out
// onStart_ and onStepComplete_; Silent fires none. A false result means the tween died on the way
// and must not be moved further.
bool Tween::MoveTo(double to, bool backward, MoveMode mode) {
  const double full = FullDuration();
  // The negated test also turns NaN into 0.
  if (!(to > 0)) to = 0;
  if (to > full) to = full;
  // Old state is captured before it changes, because the callbacks below depend on what this move
  // altered.
  const double from = elapsed_;
  const bool wasComplete = complete_;
  const bool wasAtStart = AtStart();
  const int prevCompleted = CompletedLoops();
  if (duration_ > 0) {
    elapsed_ = to;
    complete_ = loops_ >= 0 && to >= full;
  } else {
    elapsed_ = 0;
    // With no length, direction decides: forwards completes at once, backwards returns to the
    // start.
    complete_ = !backward;
  }

  if (mode == MoveMode::Update && !playedOnce_) {
    playedOnce_ = true;
    if (!Invoke(onStart_)) return false;
  }
  // While this is set RejectControl refuses Restart, Rewind and Goto, so a setter or timeline
  // callback cannot move the playhead in the middle of a render.
  rendering_ = true;
  Render(from, backward, mode);
  rendering_ = false;
  if (!CheckAlive()) return false;
  if (mode == MoveMode::Silent) return true;
  if (!Invoke(onUpdate_)) return false;
  if (AtStart() && !wasAtStart) {
    if (!Invoke(onRewind_)) return false;
  }
  if (mode == MoveMode::Update) {
    // One call per cycle boundary crossed, in either direction: with duration 1, going from 0.5 to
    // 2.5 fires it twice.
    const int steps = std::abs(CompletedLoops() - prevCompleted);
    for (int i = 0; i < steps; ++i) {
      if (!Invoke(onStepComplete_)) return false;
    }
  }
  if (complete_ && !wasComplete) {
    if (!Invoke(onComplete_)) return false;
  }
  return true;
}

bool Tween::DoStartup() {
  if (!Startup()) {
    KillSilently();
    return false;
  }
  started_ = true;
  // Until now duration_ held a speed in units per second; a change of 10 at speed 5 becomes 2
  // seconds. A speed of 0 or less makes the tween instant.
  if (speedBased_ && parent_ == nullptr) {
    const double speed = duration_;
    duration_ = speed > 0 ? ChangeMagnitude() / speed : 0;
  }
  // Checked after the speed conversion, which can itself produce a zero duration.
  if (!(duration_ > 0) && loops_ < 0) loops_ = 1;  // An instant cannot loop forever.
  return true;
}

void Tween::MarkKilled() {
  killed_ = true;
  playing_ = false;
}

void Tween::KillSilently() {
  if (killed_) return;
  MarkKilled();
  M().dirty = true;
}

void Tween::KillWithCallback() {
  if (killed_) return;
  MarkKilled();
  M().dirty = true;
  // Moved out first so the callback owns its captures while it runs; killed_ is already set, so a
  // Kill from inside it returns at once.
  Callback cb = std::move(onKill_);
  onKill_ = nullptr;
  if (cb) cb();
}

void Tween::ReleaseResources() {
  customEase_ = nullptr;
  onStart_ = nullptr;
  onUpdate_ = nullptr;
  onStepComplete_ = nullptr;
  onComplete_ = nullptr;
  onKill_ = nullptr;
  onRewind_ = nullptr;
}

void Tween::Advance(float deltaTime) {
  if (!CheckAlive()) return;
  double delta = deltaTime;
  if (!delayComplete_) {
    elapsedDelay_ += deltaTime;
    if (elapsedDelay_ < delay_) return;
    // Time beyond the delay goes into the tween: with delay 0.5 and two steps of 0.3, the second
    // step plays 0.1.
    delta = static_cast<double>(elapsedDelay_) - delay_;
    elapsedDelay_ = delay_;
    delayComplete_ = true;
  }
  if (!started_ && !DoStartup()) return;
  // Nothing is left to play in this direction, so it stops without another render or callback.
  if (backwards_ ? AtStart() : complete_) {
    playing_ = false;
    return;
  }
  const double to = backwards_ ? elapsed_ - delta : elapsed_ + delta;
  if (!MoveTo(to, backwards_, MoveMode::Update)) return;
  if (!backwards_ && complete_) {
    playing_ = false;
    // Auto-kill applies to finishing forwards; a tween that plays back to its start stays alive
    // and paused.
    if (autoKill_) KillWithCallback();
  } else if (backwards_ && AtStart()) {
    playing_ = false;
  }
}

// ---- Tween: controls ----

bool Tween::RejectControl(const char* what) const {
  if (killed_) return true;
  if (parent_) {
    detail::Warn(std::string(what) + " on a nested tween is ignored; control its sequence");
    return true;
  }
  if (rendering_) {
    detail::Warn(std::string(what) + " while the tween is updating is ignored");
    return true;
  }
  return false;
}

void Tween::Play() {
  if (killed_ || parent_) return;
  // Refuses when already at the end for the current direction. A backwards tween that has not
  // started is still allowed, so Advance can start it up.
  if (backwards_ ? !AtStart() || !started_ : !complete_) playing_ = true;
}

void Tween::Pause() {
  if (killed_ || parent_) return;
  playing_ = false;
}

void Tween::TogglePause() {
  if (killed_ || parent_) return;
  if (playing_) {
    Pause();
  } else {
    Play();
  }
}

void Tween::PlayForward() {
  if (killed_ || parent_) return;
  backwards_ = false;
  Play();
}

void Tween::PlayBackwards() {
  if (killed_ || parent_) return;
  backwards_ = true;
  Play();
}

void Tween::DoRewind(bool includeDelay) {
  if (includeDelay) {
    elapsedDelay_ = 0;
    delayComplete_ = delay_ <= 0;
  }
  // Moves only if something was played; an untouched tween has no start values to restore.
  if (started_ && (elapsed_ > 0 || complete_)) {
    if (!MoveTo(0, true, MoveMode::Goto)) return;
  }
  // Called even when no move was needed, so a sequence also treats its instant at 0 as not yet
  // swept.
  OnRewound();
}

void Tween::Restart(bool includeDelay) {
  if (RejectControl("Restart")) return;
  detail::Busy busy;
  backwards_ = false;
  DoRewind(includeDelay);
  // A callback fired by the rewind may have killed the tween.
  if (!killed_) playing_ = true;
}

void Tween::Rewind(bool includeDelay) {
  if (RejectControl("Rewind")) return;
  detail::Busy busy;
  playing_ = false;
  DoRewind(includeDelay);
}

// The position counts across loops and leaves out the delay, which is treated as over.
void Tween::Goto(float position, bool andPlay) {
  if (RejectControl("Goto")) return;
  detail::Busy busy;
  if (!CheckAlive()) return;
  if (!delayComplete_) {
    delayComplete_ = true;
    elapsedDelay_ = delay_;
  }
  if (!started_ && !DoStartup()) return;
  double to = std::max(0.0, static_cast<double>(position));
  to = std::min(to, FullDuration());
  if (!MoveTo(to, to < elapsed_, MoveMode::Goto)) return;
  playing_ = andPlay;
  // Jumping to the end kills an auto-kill tween even when andPlay is true.
  if (complete_ && autoKill_) KillWithCallback();
}

void Tween::DoComplete(bool withCallbacks) {
  // Endless tweens have no end to jump to.
  if (killed_ || parent_ || loops_ < 0 || complete_) return;
  if (rendering_) {
    detail::Warn("Complete while the tween is updating is ignored");
    return;
  }
  if (!CheckAlive()) return;
  if (!delayComplete_) {
    delayComplete_ = true;
    elapsedDelay_ = delay_;
  }
  if (!started_ && !DoStartup()) return;
  // Update mode also fires onStart_ if still due and onStepComplete_ for each remaining cycle;
  // onComplete_ fires either way.
  if (!MoveTo(FullDuration(), false, withCallbacks ? MoveMode::Update : MoveMode::Goto)) return;
  if (!complete_) return;  // A callback rewound or restarted it.
  playing_ = false;
  if (autoKill_) KillWithCallback();
}

void Tween::Complete(bool withCallbacks) {
  if (killed_) return;
  if (parent_) {
    detail::Warn("Complete on a nested tween is ignored; complete its sequence");
    return;
  }
  detail::Busy busy;
  DoComplete(withCallbacks);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (parent_) {
    detail::Warn("Kill on a nested tween is ignored; kill its sequence");
    return;
  }
  detail::Busy busy;
  if (complete) {
    DoComplete(false);
    // With auto-kill on, DoComplete has already killed it and run onKill_.
    if (killed_) return;
  }
  if (!CheckAlive()) return;  // An expired link kills silently.
  KillWithCallback();
}

// ---- Factories ----

namespace {
template <class T>
TweenerPtr<T> MakeValue(T from, T to, float duration, std::function<void(T)> onValue) {
  // The getter returns the fixed from value, so the tween needs no variable to read; values reach
  // the caller through onValue.
  return detail::MakeTweener<T>([from] { return from; }, std::move(onValue), to, duration);
}
}  // namespace

TweenerPtr<float> Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return MakeValue<float>(from, to, duration, std::move(onValue));
}
TweenerPtr<Vector2> Value(Vector2 from, Vector2 to, float duration,
                          std::function<void(Vector2)> onValue) {
  return MakeValue<Vector2>(from, to, duration, std::move(onValue));
}
TweenerPtr<Vector3> Value(Vector3 from, Vector3 to, float duration,
                          std::function<void(Vector3)> onValue) {
  return MakeValue<Vector3>(from, to, duration, std::move(onValue));
}
TweenerPtr<Color> Value(Color from, Color to, float duration, std::function<void(Color)> onValue) {
  return MakeValue<Color>(from, to, duration, std::move(onValue));
}

// Registered right away, so it plays on later updates even if the caller drops the returned
// pointer.
SequencePtr Sequence() {
  auto seq = std::make_shared<TweenSequence>(detail::Access::Key());
  detail::Register(seq);
  return seq;
}

TweenPtr DelayedCall(float delay, Callback callback, bool ignoreTimeScale) {
  SequencePtr seq = Sequence();
  seq->AppendInterval(std::max(0.f, delay));
  // Hooked to the step rather than the timeline, so it fires again on each loop. A null callback
  // with no other set makes Startup fail, and the sequence is killed quietly.
  seq->OnStepComplete(std::move(callback));
  seq->SetUpdate(UpdateType::Normal, ignoreTimeScale);
  return seq;
}

// ---- The manager ----

void Update(float scaledDeltaTime, float unscaledDeltaTime) {
  M().RunPass(UpdateType::Normal, scaledDeltaTime, unscaledDeltaTime);
}

void FixedUpdate(float fixedDeltaTime) {
  M().RunPass(UpdateType::Fixed, fixedDeltaTime, fixedDeltaTime);
}

void FixedUpdate(float fixedDeltaTime, float unscaledFixedDeltaTime) {
  M().RunPass(UpdateType::Fixed, fixedDeltaTime, unscaledFixedDeltaTime);
}

void Reset() {
  detail::Manager& m = M();
  // A callback runs inside a walk over the active list, which ResetAll would empty underneath it.
  if (m.depth > 0) {
    detail::Warn("Reset from inside a tween callback is ignored");
    return;
  }
  m.ResetAll();
}

int Kill(TargetOrId key, bool complete) {
  return M().ForEachMatching(key, [complete](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int Complete(TargetOrId key, bool withCallbacks) {
  return M().ForEachMatching(key, [withCallbacks](Tween& t) {
    // Finished and endless tweens cannot be completed, so they are left out of the count.
    if (t.IsComplete() || t.Loops() < 0) return false;
    t.Complete(withCallbacks);
    return true;
  });
}

int Pause(TargetOrId key) {
  return M().ForEachMatching(key, [](Tween& t) {
    if (!t.IsPlaying()) return false;
    t.Pause();
    return true;
  });
}

int Play(TargetOrId key) {
  return M().ForEachMatching(key, [](Tween& t) {
    if (t.IsPlaying()) return false;
    t.Play();
    // Play may refuse at the end of a tween, so the count relies on the resulting state.
    return t.IsPlaying();
  });
}

int Restart(TargetOrId key, bool includeDelay) {
  return M().ForEachMatching(key, [includeDelay](Tween& t) {
    t.Restart(includeDelay);
    return true;
  });
}

int KillAll(bool complete) {
  detail::Manager& m = M();
  detail::Busy busy;
  int affected = 0;
  // Tweens created by kill callbacks land beyond this count and survive.
  const size_t count = m.active.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = m.active[i].get();
    if (!t->IsActive() || t->IsNested()) continue;
    t->Kill(complete);
    ++affected;
  }
  return affected;
}

// No Busy scope is needed, as the loop runs no callbacks and changes nothing.
bool IsTweening(TargetOrId key, bool alsoCheckIfPlaying) {
  for (const TweenPtr& t : M().active) {
    if (!t->IsActive() || t->IsNested() || !key.Matches(*t)) continue;
    if (!alsoCheckIfPlaying || t->IsPlaying()) return true;
  }
  return false;
}

int TotalActiveTweens() {
  int n = 0;
  for (const TweenPtr& t : M().active) n += t->IsActive() && !t->IsNested();
  return n;
}

int TotalPlayingTweens() {
  int n = 0;
  for (const TweenPtr& t : M().active) n += t->IsActive() && !t->IsNested() && t->IsPlaying();
  return n;
}

// Applies on top of each tween's own scale; 0 or a negative value freezes tweens with a positive
// scale, since RunPass skips such steps.
void SetTimeScale(float scale) { M().timeScale = scale; }
float GetTimeScale() { return M().timeScale; }
// Unset is never stored, so ApplyEase can resolve to this value directly.
void SetDefaultEase(Ease ease) { M().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
void SetRandomSeed(uint64_t seed) { M().random.Seed(seed); }

// Hands back the previous handler so a caller can restore it; an empty handler sends warnings to
// stderr.
WarningHandler SetWarningHandler(WarningHandler handler) {
  WarningHandler previous = std::move(M().warn);
  M().warn = std::move(handler);
  return previous;
}

}  // namespace engine::tween
