#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace game {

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
};

}  // namespace game
