#pragma once
// The common part of every tween: timing, loops, delay, ease, callbacks, ids, targets, links and
// the play controls. Include "engine/tween/Tween.h" rather than this file; it documents the API.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine::tween {

class Tween;
class TweenSequence;
template <class T>
class Tweener;

using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<TweenSequence>;
template <class T>
using TweenerPtr = std::shared_ptr<Tweener<T>>;
using Callback = std::function<void()>;

// Restart: every cycle plays from the start. Yoyo: odd cycles play backwards (back and forth).
// Incremental: every cycle continues from where the previous ended (adds end - start per cycle).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Normal: advanced by Update() once per frame. Fixed: by FixedUpdate() once per fixed step.
enum class UpdateType : uint8_t { Normal, Fixed };

namespace detail {
class Manager;
struct Access;
// Only the library's factories can make tweens; they register them with the manager.
class CreateKey {
  CreateKey() = default;
  friend struct Access;
};
// How a move of the playhead reports: Update fires everything (normal playing); Goto fires
// OnUpdate/OnRewind/OnComplete but not OnStart, OnStepComplete or a sequence's inserted callbacks;
// Silent fires nothing (used to scrub nested tweens at loop boundaries).
enum class MoveMode : uint8_t { Update, Goto, Silent };
}  // namespace detail

// A key of the global controls (Kill, Complete, IsTweening, ...): a target pointer, an int id or a
// string id. Converts implicitly, so Kill(this), Kill(42069) and Kill("hint") all read naturally.
class TargetOrId {
 public:
  TargetOrId(const void* target) : kind_(Kind::Target), target_(target) {}     // NOLINT
  TargetOrId(int id) : kind_(Kind::IntId), intId_(id) {}                       // NOLINT
  TargetOrId(const char* id) : kind_(Kind::StringId), stringId_(id) {}         // NOLINT
  TargetOrId(std::string_view id) : kind_(Kind::StringId), stringId_(id) {}    // NOLINT
  TargetOrId(const std::string& id) : kind_(Kind::StringId), stringId_(id) {}  // NOLINT
  bool Matches(const Tween& tween) const;

 private:
  enum class Kind : uint8_t { Target, IntId, StringId };
  Kind kind_;
  const void* target_ = nullptr;
  int intId_ = 0;
  std::string_view stringId_;
};

// The fluent setters, declared once for Tween (returning TweenPtr) and again for each concrete
// kind (returning its own pointer type) so that chains keep their type:
// Sequence()->SetLoops(-1)->Append(...) and To(...)->SetDelay(1)->From().
#define ENGINE_TWEEN_FLUENT_SETTERS(PtrType)                         \
  PtrType SetEase(Ease ease) {                                       \
    ApplyEase(ease, kDefaultOvershoot, 0.f);                         \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetEase(Ease ease, float overshoot) {                      \
    ApplyEase(ease, overshoot, 0.f);                                 \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetEase(Ease ease, float amplitude, float period) {        \
    ApplyEase(ease, amplitude, period);                              \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetEase(EaseFunction custom) {                             \
    ApplyCustomEase(std::move(custom));                              \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetDelay(float seconds) {                                  \
    ApplyDelay(seconds);                                             \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetLoops(int loops, LoopType type = LoopType::Restart) {   \
    ApplyLoops(loops, type);                                         \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetUpdate(bool ignoreTimeScale) {                          \
    ApplyUpdate(updateType_, ignoreTimeScale);                       \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetUpdate(UpdateType type, bool ignoreTimeScale = false) { \
    ApplyUpdate(type, ignoreTimeScale);                              \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetTimeScale(float scale) {                                \
    timeScale_ = scale;                                              \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetAutoKill(bool autoKill = true) {                        \
    ApplyAutoKill(autoKill);                                         \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetId(int id) {                                            \
    ApplyId(id);                                                     \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetId(std::string id) {                                    \
    ApplyId(std::move(id));                                          \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetTarget(const void* target) {                            \
    target_ = target;                                                \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetLink(std::weak_ptr<const void> owner) {                 \
    ApplyLink(std::move(owner));                                     \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetRelative(bool relative = true) {                        \
    ApplyRelative(relative);                                         \
    return Self_();                                                  \
  }                                                                  \
  PtrType SetSpeedBased(bool speedBased = true) {                    \
    ApplySpeedBased(speedBased);                                     \
    return Self_();                                                  \
  }                                                                  \
  PtrType OnStart(Callback cb) {                                     \
    onStart_ = std::move(cb);                                        \
    return Self_();                                                  \
  }                                                                  \
  PtrType OnUpdate(Callback cb) {                                    \
    onUpdate_ = std::move(cb);                                       \
    return Self_();                                                  \
  }                                                                  \
  PtrType OnStepComplete(Callback cb) {                              \
    onStepComplete_ = std::move(cb);                                 \
    return Self_();                                                  \
  }                                                                  \
  PtrType OnComplete(Callback cb) {                                  \
    onComplete_ = std::move(cb);                                     \
    return Self_();                                                  \
  }                                                                  \
  PtrType OnKill(Callback cb) {                                      \
    onKill_ = std::move(cb);                                         \
    return Self_();                                                  \
  }                                                                  \
  PtrType OnRewind(Callback cb) {                                    \
    onRewind_ = std::move(cb);                                       \
    return Self_();                                                  \
  }

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  ENGINE_TWEEN_FLUENT_SETTERS(TweenPtr)

  // ---- Control (ignored on nested tweens: control their sequence instead) ----
  void Play();  // Resumes; does nothing at the end it is heading to (use Restart/PlayBackwards).
  void Pause();
  void TogglePause();
  void PlayForward();
  void PlayBackwards();
  void Restart(bool includeDelay = true);           // Back to the start (values rewound) and play.
  void Rewind(bool includeDelay = true);            // Back to the start (values rewound) and pause.
  void Goto(float position, bool andPlay = false);  // position includes loops, excludes delay.
  // Jumps to the end of the last cycle; OnUpdate and OnComplete fire (a sequence's inserted
  // callbacks only if withCallbacks). Does nothing on infinite loops or when already complete.
  // With auto-kill (the default) the tween is then killed.
  void Complete(bool withCallbacks = false);
  // Stops at once, values stay where they are; OnKill fires, OnComplete does not.
  // Kill(true) completes first. Safe from inside the tween's own callbacks.
  void Kill(bool complete = false);

  // ---- Queries ----
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const;
  bool IsComplete() const { return complete_; }
  bool IsBackwards() const { return backwards_; }
  bool IsNested() const { return parent_ != nullptr; }
  bool IsInitialized() const { return started_; }  // Start values captured, creation locked.
  bool IsRelative() const { return relative_; }
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;  // Infinite loops: infinity if includeLoops.
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const;
  int Loops() const { return loops_; }
  float Delay() const { return delay_; }
  float ElapsedDelay() const { return elapsedDelay_; }
  Ease GetEase() const { return ease_; }
  const void* Target() const { return target_; }
  int IntId() const { return intId_; }
  const std::string& StringId() const { return stringId_; }

 protected:
  explicit Tween(bool isSequence);

  // Kind-specific behaviour.
  virtual bool Startup() = 0;  // Capture start values; false kills the tween silently.
  // Show the state at elapsed_ (already set), having moved from `from`.
  virtual void Render(double from, bool backward, detail::MoveMode mode) = 0;
  virtual void ReleaseResources();  // Drop callbacks/functions once killed (breaks cycles).
  virtual void MarkKilled();
  virtual double ChangeMagnitude() const { return 0; }  // For speed-based tweens.
  virtual void ApplyParentIncrement(int64_t delta) { (void)delta; }
  virtual void ApplyDelay(float seconds);
  virtual void ApplyRelative(bool relative);
  virtual void MarkRelativeFromSequence() { relative_ = true; }
  virtual void OnRewound() {}
  virtual bool HasAnyCallback() const;

  // Setters behind the fluent API.
  void ApplyEase(Ease ease, float overshootOrAmplitude, float period);
  void ApplyCustomEase(EaseFunction custom);
  void ApplyLoops(int loops, LoopType type);
  void ApplyUpdate(UpdateType type, bool ignoreTimeScale);
  void ApplyAutoKill(bool autoKill);
  void ApplyId(int id);
  void ApplyId(std::string id);
  void ApplyLink(std::weak_ptr<const void> owner);
  void ApplySpeedBased(bool speedBased);

  // Timing helpers.
  double FullDuration() const;  // duration * loops; infinity for infinite loops.
  void Split(double elapsed, int64_t& cycle, double& position) const;
  double EaseValue(double time, double duration) const;
  bool AtStart() const { return !complete_ && elapsed_ <= 0; }
  bool MoveTo(double to, bool backward, detail::MoveMode mode);
  bool Invoke(Callback& cb);
  bool CheckAlive();  // False (and killed silently if a link expired) when it must stop.
  bool DoStartup();
  void KillSilently();
  void KillWithCallback();
  void Advance(float deltaTime);  // One update of a top-level tween.
  void DoComplete(bool withCallbacks);
  void DoRewind(bool includeDelay);
  bool RejectControl(const char* what) const;
  const Tween* Root() const;

  // Configuration.
  double duration_ = 0;
  float delay_ = 0;
  float timeScale_ = 1;
  float overshoot_ = kDefaultOvershoot;
  float period_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  UpdateType updateType_ = UpdateType::Normal;
  Ease ease_ = Ease::OutQuad;
  bool ignoreTimeScale_ = false;
  bool autoKill_ = true;
  bool relative_ = false;
  bool speedBased_ = false;
  bool hasLink_ = false;
  bool isSequence_ = false;
  enum class IdKind : uint8_t { None, Int, String } idKind_ = IdKind::None;
  int intId_ = 0;
  std::string stringId_;
  const void* target_ = nullptr;
  std::weak_ptr<const void> link_;
  EaseFunction customEase_;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_, onRewind_;

  // State.
  double elapsed_ = 0;  // Playhead across loops, delay excluded.
  float elapsedDelay_ = 0;
  bool delayComplete_ = true;
  bool started_ = false;
  bool playedOnce_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool playing_ = true;
  bool backwards_ = false;
  bool rendering_ = false;
  TweenSequence* parent_ = nullptr;

  friend class TweenSequence;
  friend class TargetOrId;
  friend class detail::Manager;
  friend struct detail::Access;

 private:
  TweenPtr Self_() { return shared_from_this(); }
};

// Re-declares the fluent setters so they return the concrete pointer type.
template <class Self>
class FluentTween : public Tween {
 public:
  // The callback setters move their argument; clang-tidy 14 misreads that inside a template.
  ENGINE_TWEEN_FLUENT_SETTERS(std::shared_ptr<Self>)  // NOLINT(performance-unnecessary-value-param)

 protected:
  using Tween::Tween;

 private:
  std::shared_ptr<Self> Self_() { return std::static_pointer_cast<Self>(shared_from_this()); }
};

#undef ENGINE_TWEEN_FLUENT_SETTERS

namespace detail {
// Library internals shared by the header templates and the .cpp files.
void Register(const TweenPtr& tween);
Ease DefaultEase();
void Warn(const std::string& message);
void MarkDirty();  // The manager's list needs compacting (a tween was killed or nested).
float RandomRange(float min, float max);  // The seedable source used by Shake.
class Busy {  // Marks library code on the stack; killed tweens are released when the last exits.
 public:
  Busy();
  ~Busy();
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};
struct Access {
  static CreateKey Key() { return CreateKey{}; }
};
}  // namespace detail

}  // namespace engine::tween
