#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace engine::tween {

// The standard easing curves. `Unset` stands for the library's default ease (OutQuad unless changed
// with SetDefaultEase); Evaluate treats it, like any unknown value, as OutQuad.
enum class Ease : uint8_t {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Shared default of the overshoot (Back) / amplitude (Elastic) parameter: 10% overshoot for Back.
// Elastic eases use the same default, so an unparameterised OutElastic swings with amplitude
// 1.70158; pass amplitude 1 for the textbook curve.
inline constexpr float kDefaultOvershoot = 1.70158f;

// f(time) for an ease over `duration`: 0 at time 0 and 1 at time == duration (Back and Elastic
// overshoot in between). `time` is clamped to [0, duration]; duration <= 0 gives 1.
// `overshootOrAmplitude` and `period` only matter for Back and Elastic. Elastic `period` is in the
// same units as `duration` (seconds), 0 meaning the automatic 0.3 * duration (0.45 * duration for
// InOutElastic); amplitudes below 1 act as 1.
float Evaluate(Ease ease, float time, float duration,
               float overshootOrAmplitude = kDefaultOvershoot, float period = 0.f);

// A custom curve: given (time, duration) returns f, 0 at the start and 1 at the end.
using EaseFunction = std::function<float(float time, float duration)>;

// "OutBack", "InOutQuad", ... ("Unset" for Unset). EaseFromName also accepts any letter case and
// returns nothing for unknown names.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine::tween
