#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace game {

// Any colour with 8-bit channels r, g, b, a.
template <class C>
concept Color32Like = requires(C c) {
  requires std::same_as<decltype(c.r), std::uint8_t>;
  requires std::same_as<decltype(c.g), std::uint8_t>;
  requires std::same_as<decltype(c.b), std::uint8_t>;
  requires std::same_as<decltype(c.a), std::uint8_t>;
};

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

// Short names for small calculations on numbers, colours and vectors.
class MiscExtensions {
 public:
  static bool Approx(float value, float other);
  // value mapped from from1..to1 onto from2..to2.
  static float Map(float value, float from1, float to1, float from2, float to2);
  // The 0..1 fraction value mapped onto from..to.
  static float Map01(float value, float from, float to);
  static float Dampen(float value, float damper);
  // Frame-rate independent smoothing: the share of the distance left after dt is smoothing^dt.
  static float SmoothDamp(float source, float target, float smoothing, float dt);
  static float DampLambda(float a, float b, float lambda, float dt);
  static engine::Vector2 DampLambda(engine::Vector2 a, engine::Vector2 b, float lambda, float dt);

  static engine::Color SetAlpha(engine::Color color, float alpha);
  static engine::Color SetRGB(engine::Color color, float r, float g, float b);
  static engine::Color SetRGB(engine::Color color, engine::Color newColor);
  static float GetLightness(engine::Color color);
  template <Color32Like C>
  static C SetAlpha(C color, std::uint8_t alpha) {
    color.a = alpha;
    return color;
  }
  // Red, green and blue each moved by the amount and clamped to 0..255; alpha kept.
  template <Color32Like C>
  static C SubtractNoAlpha(C color, int subtrahend) {
    return ShiftNoAlpha(color, -static_cast<std::int64_t>(subtrahend));
  }
  template <Color32Like C>
  static C AddNoAlpha(C color, int addend) {
    return ShiftNoAlpha(color, addend);
  }

  // False when there is no source.
  static bool Contains(std::optional<std::string_view> source, std::string_view toCheck,
                       StringComparison comparison);

  // Trapezoid rule over N_steps equal intervals.
  static double Integrate(const std::function<double(double)>& f, double x_low, double x_high,
                          int N_steps);
  // Integrate over anything with a float Evaluate(float), such as an animation curve.
  template <class Curve>
  static double IntegrateCurve(const Curve& curve, float startTime, float endTime, int steps) {
    return Integrate([&curve](double t) { return curve.Evaluate(static_cast<float>(t)); },
                     startTime, endTime, steps);
  }

  // Whether the renderer's box meets the camera's view frustum.
  static bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera);

 private:
  template <Color32Like C>
  static C ShiftNoAlpha(C color, std::int64_t delta) {
    auto shift = [delta](std::uint8_t channel) {
      return static_cast<std::uint8_t>(std::clamp<std::int64_t>(channel + delta, 0, 255));
    };
    color.r = shift(color.r);
    color.g = shift(color.g);
    color.b = shift(color.b);
    return color;
  }
};

}  // namespace game
