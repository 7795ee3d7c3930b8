#pragma once
// Value tweens over a getter/setter pair. Include "engine/tween/Tween.h" rather than this file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenBase.h"

namespace engine::tween {

namespace detail {

// Arithmetic of the tweenable value types. Interp(start, end, change, f) gives the value at eased
// fraction f (f may leave [0, 1] for Back and Elastic); Offset shifts a value by `loops` changes
// (incremental loops).
template <class T>
struct ValueOps;

template <class T>
struct AdditiveOps {
  static T Add(const T& a, const T& b) { return a + b; }
  static T Diff(const T& end, const T& start) { return end - start; }
  // The ends are returned exactly (start + (end - start) need not round to end).
  static T Interp(const T& start, const T& end, const T& change, float f) {
    if (f == 1.f) return end;
    if (f == 0.f) return start;
    return start + change * f;
  }
  static T Offset(const T& v, const T&, const T& change, int64_t loops) {
    return v + change * static_cast<float>(loops);
  }
};

template <>
struct ValueOps<float> : AdditiveOps<float> {
  static double Distance(float a, float b) { return std::fabs(b - a); }
  static float Snap(float v) { return std::round(v); }
};

template <>
struct ValueOps<Vector2> : AdditiveOps<Vector2> {
  static double Distance(Vector2 a, Vector2 b) { return (b - a).magnitude(); }
  static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct ValueOps<Vector3> : AdditiveOps<Vector3> {
  static double Distance(Vector3 a, Vector3 b) { return (b - a).magnitude(); }
  static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct ValueOps<Color> : AdditiveOps<Color> {
  static double Distance(Color a, Color b) {
    Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
  static Color Snap(Color v) { return v; }
};

// Integers are interpolated in floating point and rounded half to even.
template <>
struct ValueOps<int> {
  static int Add(int a, int b) { return a + b; }
  static int Diff(int end, int start) { return end - start; }
  static int Interp(int start, int, int change, float f) {
    return static_cast<int>(std::nearbyint(start + static_cast<double>(change) * f));
  }
  static int Offset(int v, int, int change, int64_t loops) {
    return static_cast<int>(v + change * loops);
  }
  static double Distance(int a, int b) { return std::fabs(static_cast<double>(b) - a); }
  static int Snap(int v) { return v; }
};

// Rotations: spherical interpolation (unclamped, so Back/Elastic overshoot); relative ends and
// changes compose as rotations (end = start * by, change = start^-1 * end).
template <>
struct ValueOps<Quaternion> {
  static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
  static Quaternion Diff(Quaternion end, Quaternion start) {
    return Quaternion::Inverse(start) * end;
  }
  static Quaternion Interp(Quaternion start, Quaternion end, Quaternion, float f);
  static Quaternion Offset(Quaternion v, Quaternion start, Quaternion change, int64_t loops);
  static double Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
  static Quaternion Snap(Quaternion v) { return v; }
};

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

enum class KeyframeKind : uint8_t { None, Punch, Shake };

}  // namespace detail

// A tween of one value of type T (float, int, Vector2, Vector3, Color or Quaternion) through a
// getter and a setter. Made by To(), Value(), Punch(), Shake(), BlendableBy().
template <class T>
class Tweener final : public FluentTween<Tweener<T>> {
  static_assert(detail::kTweenable<T>,
                "tweenable types: float, int, Vector2, Vector3, Color, Quaternion");
  using Base = FluentTween<Tweener<T>>;
  using Ops = detail::ValueOps<T>;

 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Tweener(detail::CreateKey, Getter getter, Setter setter, T endValue, float duration)
      : Base(false), getter_(std::move(getter)), setter_(std::move(setter)), endGiven_(endValue) {
    this->duration_ = std::max(0.f, duration);
    this->ease_ = detail::DefaultEase();
  }

  // Plays from the given end value to the current value: the current value becomes the end, the
  // target jumps to the start at once. relative: the start is current + end value.
  TweenerPtr<T> From(bool isRelative = false) {
    detail::Busy busy;
    if (CanChangeStart("From")) {
      T current = getter_();
      this->start_ = isRelative ? Ops::Add(current, endGiven_) : endGiven_;
      this->end_ = current;
      fromMode_ = FromMode::SwapWithCurrent;
      setter_(start_);
    }
    return Self();
  }
  // Plays from fromValue to the end value given at creation (SetRelative does not apply).
  TweenerPtr<T> From(T fromValue, bool setImmediately = true) {
    detail::Busy busy;
    if (CanChangeStart("From")) {
      start_ = fromValue;
      end_ = endGiven_;
      fromMode_ = FromMode::Explicit;
      if (setImmediately) setter_(start_);
    }
    return Self();
  }
  // Rounds every written value to whole numbers (floats and vectors).
  TweenerPtr<T> SetSnapping(bool snapping = true) {
    snapping_ = snapping;
    return Self();
  }

  // Valid once initialized (after the delay, or at From()).
  T StartValue() const { return start_; }
  T EndValue() const { return this->started_ || fromMode_ != FromMode::None ? end_ : endGiven_; }

  // Internal: keyframe offsets (relative to the start value) and segment durations, for Punch and
  // Shake. The ease is forced at startup: OutQuad for punches, Linear for shakes.
  void SetKeyframes(detail::CreateKey, std::vector<T> offsets, std::vector<double> durations,
                    detail::KeyframeKind kind) {
    keyOffsets_ = std::move(offsets);
    keyDurations_ = std::move(durations);
    keyframeKind_ = kind;
    keyValues_.resize(keyOffsets_.size());
  }

 protected:
  bool Startup() override {
    if (!this->CheckAlive()) return false;
    if (keyframeKind_ != detail::KeyframeKind::None) {
      start_ = getter_();
      for (size_t i = 0; i < keyOffsets_.size(); ++i)
        keyValues_[i] = Ops::Add(start_, keyOffsets_[i]);
      end_ = keyValues_.empty() ? start_ : keyValues_.back();
      this->relative_ = false;
      this->speedBased_ = false;
      this->customEase_ = nullptr;
      this->ease_ = keyframeKind_ == detail::KeyframeKind::Punch ? Ease::OutQuad : Ease::Linear;
    } else if (fromMode_ == FromMode::None) {
      start_ = getter_();
      end_ = this->relative_ ? Ops::Add(start_, endGiven_) : endGiven_;
    }
    change_ = Ops::Diff(end_, start_);
    return true;
  }

  void Render(double, bool, detail::MoveMode) override {
    if (!this->CheckAlive()) return;
    int64_t cycle;
    double pos;
    this->Split(this->elapsed_, cycle, pos);
    setter_(ValueAt(cycle, pos));
  }

  double ChangeMagnitude() const override { return Ops::Distance(start_, end_); }
  void ApplyParentIncrement(int64_t delta) override { parentIncrement_ += delta; }
  void MarkRelativeFromSequence() override {
    if (fromMode_ == FromMode::None && keyframeKind_ == detail::KeyframeKind::None) {
      this->relative_ = true;
    }
  }
  void ReleaseResources() override {
    Tween::ReleaseResources();
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  enum class FromMode : uint8_t { None, SwapWithCurrent, Explicit };

  TweenerPtr<T> Self() { return std::static_pointer_cast<Tweener<T>>(this->shared_from_this()); }

  bool CanChangeStart(const char* what) {
    if (this->killed_ || this->started_) return false;
    if (keyframeKind_ != detail::KeyframeKind::None) {
      detail::Warn(std::string(what) + " does not apply to punch and shake tweens");
      return false;
    }
    return this->CheckAlive();
  }

  T ValueAt(int64_t cycle, double pos) const {
    const double d = this->duration_;
    double q = pos;
    if (this->loopType_ == LoopType::Yoyo && (cycle & 1)) q = d - pos;
    if (keyframeKind_ != detail::KeyframeKind::None) return Snapped(KeyframeValue(q));
    float f;
    if (d > 0) {
      f = static_cast<float>(this->EaseValue(q, d));
    } else {
      f = this->complete_ ? 1.f : 0.f;
    }
    T v = Ops::Interp(start_, end_, change_, f);
    const int64_t loops = (this->loopType_ == LoopType::Incremental ? cycle : 0) + parentIncrement_;
    if (loops != 0) v = Ops::Offset(v, start_, change_, loops);
    return Snapped(v);
  }

  T KeyframeValue(double q) const {
    if (keyValues_.empty()) return start_;
    if (!(this->duration_ > 0)) return this->complete_ ? keyValues_.back() : start_;
    double acc = 0;
    T prev = start_;
    const size_t last = keyValues_.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
      const double seg = keyDurations_[i];
      if (q <= acc + seg || i == last) {
        const double local = std::clamp(q - acc, 0.0, seg);
        const float f = seg > 0 ? static_cast<float>(this->EaseValue(local, seg)) : 1.f;
        return Ops::Interp(prev, keyValues_[i], Ops::Diff(keyValues_[i], prev), f);
      }
      acc += seg;
      prev = keyValues_[i];
    }
    return keyValues_.back();
  }

  T Snapped(const T& v) const { return snapping_ ? Ops::Snap(v) : v; }

  Getter getter_;
  Setter setter_;
  T endGiven_;
  T start_{};
  T end_{};
  T change_{};
  int64_t parentIncrement_ = 0;
  FromMode fromMode_ = FromMode::None;
  bool snapping_ = false;
  detail::KeyframeKind keyframeKind_ = detail::KeyframeKind::None;
  std::vector<T> keyOffsets_;
  std::vector<T> keyValues_;
  std::vector<double> keyDurations_;
};

}  // namespace engine::tween
