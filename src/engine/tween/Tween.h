#pragma once
// engine::tween — the game's tweening library: value tweens, sequences, eases, punch, shake,
// jump, delayed calls, ids and targets. Main thread only. Eases, loops and sequences behave as
// in the usual C# tweening libraries, so authored timings carry over unchanged.
//
// Creating. Every factory registers the tween with the process-wide manager; it starts on the
// next Update/FixedUpdate pass. Handles are shared_ptrs and may be dropped freely.
//   To(getter, setter, end, duration)        -> TweenerPtr<T>, T = the getter's value type
//                                               (float, int, Vector2, Vector3, Color, Quaternion)
//   Value(from, to, duration, onValue)       -> a tween of a plain number, vector or colour
//   BlendableBy(getter, setter, by, duration) -> adds its change to the current value each step,
//                                               so several such moves combine
//   Punch(getter, setter, punch, duration, vibrato = 10, elasticity = 1)
//                                            -> float/Vector2/Vector3; back at the start at the
//                                               end; segments always ease OutQuad
//   Shake(getter, setter, duration, strength or Vector3 strength, ShakeOptions)
//                                            -> Vector2/Vector3; seedable (SetRandomSeed); back
//                                               at the start at the end
//   Jump(getter, setter, end, jumpPower, numJumps, duration) -> SequencePtr (Vector2/Vector3)
//   Sequence()                               -> SequencePtr; Append, Join, Insert, Prepend,
//                                               AppendInterval, PrependInterval, AppendCallback,
//                                               PrependCallback, JoinCallback, InsertCallback
//   DelayedCall(delay, callback, ignoreTimeScale)
//                                            -> callback after `delay` seconds of game time
//                                               (false) or of real time (true)
//
// Fluent settings, each returning the same (typed) tween:
//   To(...)->SetEase(Ease::OutBack)->SetDelay(0.2f)->SetUpdate(true)->OnComplete(cb)
//   SetEase(Ease [, overshoot | amplitude, period]) or SetEase(EaseFunction). Default: OutQuad
//       for value tweens (SetDefaultEase), Linear for sequences (whose ease remaps the timeline).
//   SetDelay(seconds)        once, before the first loop (sequences: TweenSequence::SetDelay)
//   SetLoops(n, LoopType)    Restart, Yoyo (back and forth) or Incremental; n = -1: forever
//   SetUpdate(ignoreTimeScale), SetUpdate(UpdateType::Normal | Fixed, ignoreTimeScale)
//   SetTimeScale(x)          per-tween speed factor
//   SetAutoKill(bool)        default true (killed once complete); false keeps it for Restart,
//                            PlayBackwards...
//   SetId(int | string), SetTarget(const void*)   keys of the global controls below
//   SetLink(weak_ptr<const void>)  once the owner has expired the tween is killed silently (no
//                            callback) before it would touch its setter again
//   SetRelative()            end = start + given end (sequences: every nested tween)
//   SetSpeedBased()          the duration argument is a speed (units or degrees per second)
//   From(), From(value), SetSnapping()   value tweens only
//   OnStart (once, when it first plays, after its delay), OnUpdate (every step), OnStepComplete
//   (every loop end), OnComplete, OnKill, OnRewind
// Controls: Play, Pause, TogglePause, PlayForward, PlayBackwards, Restart(includeDelay = true),
//   Rewind, Goto(position, andPlay), Complete(withCallbacks = false), Kill(complete = false).
// Queries: IsActive, IsPlaying, IsComplete, IsBackwards, IsNested, IsInitialized, Elapsed,
//   Duration, ElapsedPercentage (each with or without loops), CompletedLoops, Loops, Delay, ...
//
// Global controls act on the active top-level tweens (nested tweens belong to their sequence)
// whose target or id matches, and return how many they affected: Kill(targetOrId, complete),
// Complete(targetOrId, withCallbacks), Pause, Play, Restart, KillAll(complete),
// IsTweening(targetOrId, alsoCheckIfPlaying), TotalActiveTweens, TotalPlayingTweens.
// Frame hooks, called by the scene runtime: Update(scaledDelta, unscaledDelta) once per frame
// after the components' Update; FixedUpdate(fixedDelta [, unscaledFixedDelta]) once per fixed
// step. Settings: SetTimeScale (global), SetDefaultEase, SetRandomSeed, SetWarningHandler.
// Reset() kills everything without callbacks and restores the defaults (for tests).
//
// Safety: tweens may be created, killed and completed from any callback, including their own; a
// tween created during a pass is first updated on the next pass; killed tweens are released
// (callbacks dropped, which breaks capture cycles) once the outermost library call returns.
// Updating running tweens does not allocate.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {

// Full: each shake step roughly reverses direction, jittered by up to +-randomness degrees.
// Harmonic: the jitter is only 0..randomness, giving a more regular shake.
enum class ShakeRandomness : uint8_t { Full, Harmonic };

struct ShakeOptions {
  int vibrato = 10;          // About this many shake steps per second (at least 2 in all).
  float randomness = 90.f;   // Degrees, 0..180 (above 90 looks bad; 0 shakes along one line).
  bool fadeOut = true;       // Strength decays linearly and steps lengthen towards the end.
  bool ignoreZAxis = false;  // Scalar strength only: shake in the XY plane (cameras, 2D).
  ShakeRandomness randomnessMode = ShakeRandomness::Full;
};

namespace detail {

template <class G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<G&>>;

template <class T>
TweenerPtr<T> MakeTweener(std::function<T()> getter, std::function<void(T)> setter, T end,
                          float duration) {
  auto tween = std::make_shared<Tweener<T>>(Access::Key(), std::move(getter), std::move(setter),
                                            end, duration);
  Register(tween);
  return tween;
}

struct Keyframes {
  std::vector<Vector3> offsets;   // Relative to the start value; the last is zero.
  std::vector<double> durations;  // Sum to the duration.
};
Keyframes PunchKeyframes(Vector3 punch, float duration, int vibrato, float elasticity);
Keyframes ShakeKeyframes(float duration, Vector3 strength, bool vectorBased,
                         const ShakeOptions& options);

template <class T>
Vector3 ToVector3(const T& v) {
  if constexpr (std::is_same_v<T, float>) {
    return {v, 0, 0};
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return {v.x, v.y, 0};
  } else {
    return v;
  }
}
template <class T>
T FromVector3(const Vector3& v) {
  if constexpr (std::is_same_v<T, float>) {
    return v.x;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return {v.x, v.y};
  } else {
    return v;
  }
}

template <class T>
TweenerPtr<T> MakeKeyframeTweener(std::function<T()> getter, std::function<void(T)> setter,
                                  float duration, const Keyframes& keys, KeyframeKind kind) {
  auto tween = MakeTweener<T>(std::move(getter), std::move(setter), T{}, duration);
  std::vector<T> offsets;
  offsets.reserve(keys.offsets.size());
  for (const Vector3& k : keys.offsets) offsets.push_back(FromVector3<T>(k));
  tween->SetKeyframes(Access::Key(), std::move(offsets), keys.durations, kind);
  return tween;
}

template <class T>
TweenerPtr<T> InvalidKeyframeTweener(std::function<T()> getter, std::function<void(T)> setter,
                                     const char* what) {
  Warn(std::string(what) + " needs a duration above 0; the returned tween is inactive");
  auto tween = MakeTweener<T>(std::move(getter), std::move(setter), T{}, 0.f);
  tween->Kill();
  return tween;
}

}  // namespace detail

// ---- Value tweens ----

// Tweens the value read by `getter` to `endValue` over `duration` seconds, writing it through
// `setter`. The start value is read when the tween starts (after its delay).
template <class G, class S>
auto To(G&& getter, S&& setter, std::type_identity_t<detail::GetterValue<G>> endValue,
        float duration) {
  using T = detail::GetterValue<G>;
  static_assert(detail::kTweenable<T>,
                "To: the getter must return float, int, Vector2, Vector3, Color or Quaternion");
  static_assert(std::is_invocable_v<S&, T>, "To: the setter must accept the getter's value type");
  return detail::MakeTweener<T>(std::forward<G>(getter), std::forward<S>(setter), endValue,
                                duration);
}

// Tweens a plain value from `from` to `to`, handing each step's value to `onValue`.
TweenerPtr<float> Value(float from, float to, float duration, std::function<void(float)> onValue);
TweenerPtr<Vector2> Value(Vector2 from, Vector2 to, float duration,
                          std::function<void(Vector2)> onValue);
TweenerPtr<Vector3> Value(Vector3 from, Vector3 to, float duration,
                          std::function<void(Vector3)> onValue);
TweenerPtr<Color> Value(Color from, Color to, float duration, std::function<void(Color)> onValue);

// Moves the value by `byValue` over `duration`, writing only the difference since the previous
// step on top of whatever the value is then, so it combines with other tweens of the same value.
template <class G, class S>
auto BlendableBy(G&& getter, S&& setter, std::type_identity_t<detail::GetterValue<G>> byValue,
                 float duration) {
  using T = detail::GetterValue<G>;
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                "BlendableBy: float, Vector2, Vector3 or Color");
  auto applied = std::make_shared<T>();
  std::function<T()> get = std::forward<G>(getter);
  std::function<void(T)> set = std::forward<S>(setter);
  return detail::MakeTweener<T>([applied] { return *applied; },
                                [applied, get = std::move(get), set = std::move(set)](T v) {
                                  T diff = v - *applied;
                                  *applied = v;
                                  set(get() + diff);
                                },
                                byValue, duration);
}

// ---- Punch, shake, jump ----

// Oscillates away from the start value in the punch direction and back, decaying, ending exactly
// at the start. vibrato ~ oscillation segments per second; elasticity (0..1) is how far it swings
// past the start (0: only towards the punch side). SetEase, From and SetRelative do not apply.
// duration <= 0 returns an inactive tween.
template <class G, class S>
auto Punch(G&& getter, S&& setter, std::type_identity_t<detail::GetterValue<G>> punch,
           float duration, int vibrato = 10, float elasticity = 1.f) {
  using T = detail::GetterValue<G>;
  static_assert(
      std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>,
      "Punch: float, Vector2 or Vector3");
  if (!(duration > 0)) {
    return detail::InvalidKeyframeTweener<T>(std::forward<G>(getter), std::forward<S>(setter),
                                             "Punch");
  }
  const detail::Keyframes keys =
      detail::PunchKeyframes(detail::ToVector3(punch), duration, vibrato, elasticity);
  return detail::MakeKeyframeTweener<T>(std::forward<G>(getter), std::forward<S>(setter), duration,
                                        keys, detail::KeyframeKind::Punch);
}

// Shakes around the start value with the given strength, ending exactly at the start. Random
// directions come from the library's seedable source (SetRandomSeed), drawn at creation.
// Vector2 values always shake in their plane. duration <= 0 returns an inactive tween.
template <class G, class S>
auto Shake(G&& getter, S&& setter, float duration, float strength, ShakeOptions options = {}) {
  using T = detail::GetterValue<G>;
  static_assert(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>,
                "Shake: Vector2 or Vector3");
  if (!(duration > 0)) {
    return detail::InvalidKeyframeTweener<T>(std::forward<G>(getter), std::forward<S>(setter),
                                             "Shake");
  }
  if constexpr (std::is_same_v<T, Vector2>) options.ignoreZAxis = true;
  const detail::Keyframes keys =
      detail::ShakeKeyframes(duration, Vector3{strength, strength, strength}, false, options);
  return detail::MakeKeyframeTweener<T>(std::forward<G>(getter), std::forward<S>(setter), duration,
                                        keys, detail::KeyframeKind::Shake);
}

// Vector strength: the shake's size is |strength| and each axis stays within its component.
template <class G, class S>
auto Shake(G&& getter, S&& setter, float duration, Vector3 strength, ShakeOptions options = {}) {
  using T = detail::GetterValue<G>;
  static_assert(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>,
                "Shake: Vector2 or Vector3");
  if (!(duration > 0)) {
    return detail::InvalidKeyframeTweener<T>(std::forward<G>(getter), std::forward<S>(setter),
                                             "Shake");
  }
  if constexpr (std::is_same_v<T, Vector2>) strength.z = 0;
  const detail::Keyframes keys = detail::ShakeKeyframes(duration, strength, true, options);
  return detail::MakeKeyframeTweener<T>(std::forward<G>(getter), std::forward<S>(setter), duration,
                                        keys, detail::KeyframeKind::Shake);
}

SequencePtr Sequence();

// Moves to endValue over `duration` in numJumps hops of height jumpPower: x (and z) move linearly,
// y rises (OutQuad) and falls back in each hop while drifting to endValue.y. Returns a sequence
// with the default ease (which remaps its whole timeline: SetEase(Ease::Linear) for even timing).
// SetRelative on it makes endValue an offset.
template <class G, class S>
SequencePtr Jump(G&& getter, S&& setter, std::type_identity_t<detail::GetterValue<G>> endValue,
                 float jumpPower, int numJumps, float duration) {
  using T = detail::GetterValue<G>;
  static_assert(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>,
                "Jump: Vector2 or Vector3");
  if (numJumps < 1) numJumps = 1;
  std::function<T()> get = std::forward<G>(getter);
  std::function<void(T)> set = std::forward<S>(setter);
  SequencePtr seq = Sequence();
  seq->Append(detail::MakeTweener<float>([get] { return get().x; },
                                         [get, set](float x) {
                                           T v = get();
                                           v.x = x;
                                           set(v);
                                         },
                                         endValue.x, duration)
                  ->SetEase(Ease::Linear));
  if constexpr (std::is_same_v<T, Vector3>) {
    seq->Join(detail::MakeTweener<float>([get] { return get().z; },
                                         [get, set](float z) {
                                           T v = get();
                                           v.z = z;
                                           set(v);
                                         },
                                         endValue.z, duration)
                  ->SetEase(Ease::Linear));
  }
  TweenerPtr<float> hop =
      detail::MakeTweener<float>([get] { return get().y; },
                                 [get, set](float y) {
                                   T v = get();
                                   v.y = y;
                                   set(v);
                                 },
                                 jumpPower, duration / static_cast<float>(numJumps * 2));
  hop->SetEase(Ease::OutQuad)->SetRelative()->SetLoops(numJumps * 2, LoopType::Yoyo);
  // After each hop step, add the drift towards endValue.y (OutQuad over the whole jump). The raw
  // pointers are safe: callbacks only run while the sequence (which owns the hop) is alive.
  Tweener<float>* hopRaw = hop.get();
  TweenSequence* seqRaw = seq.get();
  const float endY = endValue.y;
  hop->OnUpdate([hopRaw, seqRaw, get, set, endY] {
    const float offsetY = seqRaw->IsRelative() ? endY : endY - hopRaw->StartValue();
    T v = get();
    v.y += offsetY * Evaluate(Ease::OutQuad, hopRaw->ElapsedPercentage(), 1.f);
    set(v);
  });
  seq->Join(hop);
  seq->SetEase(detail::DefaultEase());
  return seq;
}

// ---- Delayed calls ----

// Calls `callback` once after `delay` seconds: of game time (ignoreTimeScale false: scaled, stops
// while the game is paused) or of real time (true). Kill it (or its target/id) to cancel;
// Complete() does not run the callback.
TweenPtr DelayedCall(float delay, Callback callback, bool ignoreTimeScale);

// ---- The manager ----

void Update(float scaledDeltaTime, float unscaledDeltaTime);
// Fixed-step tweens. Unscaled fixed tweens advance by unscaledFixedDeltaTime, which the runtime
// passes as fixedDeltaTime / timeScale; the one-argument form uses fixedDeltaTime for both.
void FixedUpdate(float fixedDeltaTime);
void FixedUpdate(float fixedDeltaTime, float unscaledFixedDeltaTime);
void Reset();

int Kill(TargetOrId key, bool complete = false);
int Complete(TargetOrId key, bool withCallbacks = false);
int Pause(TargetOrId key);
int Play(TargetOrId key);
int Restart(TargetOrId key, bool includeDelay = true);
int KillAll(bool complete = false);
bool IsTweening(TargetOrId key, bool alsoCheckIfPlaying = false);
int TotalActiveTweens();
int TotalPlayingTweens();

void SetTimeScale(float scale);  // Global factor on every tween's delta (scaled and unscaled).
float GetTimeScale();
void SetDefaultEase(Ease ease);     // Ease of value tweens created afterwards (default OutQuad).
void SetRandomSeed(uint64_t seed);  // Shake directions; Reset() restores the default seed.
using WarningHandler = std::function<void(const std::string&)>;
// Misuse (adding to a started sequence, controlling a nested tween...) is ignored with a warning,
// by default written to standard error. Returns the previous handler.
WarningHandler SetWarningHandler(WarningHandler handler);

}  // namespace engine::tween
