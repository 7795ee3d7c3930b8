/*
 * Stateless helpers for remapping and smoothing numbers, editing colours, searching text,
 * integrating a function and testing visibility. The smoothing functions turn elapsed time into an
 * interpolation weight, so their result depends little on the frame rate.
 */
#include "engine/math/MiscExtensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

using engine::Color;
using engine::Vector2;

bool MiscExtensions::Approx(float value, float other) {
  return engine::Mathf::Approximately(value, other);
}

// Does not clamp: 5 from 0..10 to 100..200 gives 150, and 20 gives 300. from1 and to1 must differ.
float MiscExtensions::Map(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float MiscExtensions::Map01(float value, float from, float to) {
  return (to - from) * value + from;
}

// Shrinks the distance from 1: value 3 with damper 2 gives 2. damper must not be 0.
float MiscExtensions::Dampen(float value, float damper) { return (value - 1.f) / damper + 1.f; }

float MiscExtensions::SmoothDamp(float source, float target, float smoothing, float dt) {
  // smoothing is the share of the gap left after one unit of dt: 0.25 over dt 0.5 leaves half.
  return engine::Mathf::Lerp(source, target, 1.f - std::pow(smoothing, dt));
}

float MiscExtensions::DampLambda(float a, float b, float lambda, float dt) {
  // The remaining gap is exp(-lambda * dt), so two half steps multiply to the same result as one
  // full step.
  return engine::Mathf::Lerp(a, b, 1.f - std::exp(-lambda * dt));
}

Vector2 MiscExtensions::DampLambda(Vector2 a, Vector2 b, float lambda, float dt) {
  return Vector2::Lerp(a, b, engine::Mathf::Clamp01(1.f - std::exp(-lambda * dt)));
}

Color MiscExtensions::SetAlpha(Color color, float alpha) { return color.WithAlpha(alpha); }

Color MiscExtensions::SetRGB(Color color, float r, float g, float b) { return {r, g, b, color.a}; }

Color MiscExtensions::SetRGB(Color color, Color newColor) {
  return {newColor.r, newColor.g, newColor.b, color.a};
}

float MiscExtensions::GetLightness(Color color) {
  // The weights add up to 1, so white gives 1; alpha is ignored.
  return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

bool MiscExtensions::Contains(std::optional<std::string_view> source, std::string_view toCheck,
                              StringComparison comparison) {
  if (!source) return false;
  if (comparison == StringComparison::Ordinal) return source->find(toCheck) != std::string::npos;
  auto lower = [](std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
  };
  return lower(*source).find(lower(toCheck)) != std::string::npos;
}

// Trapezoid rule, with the end points at half weight. For f(x) = x over 0..2 in 2 steps, h is 1
// and the sum 1 + 1 gives 2. N_steps must be at least 1.
double MiscExtensions::Integrate(const std::function<double(double)>& f, double x_low,
                                 double x_high, int N_steps) {
  const double h = (x_high - x_low) / N_steps;
  double sum = (f(x_low) + f(x_high)) / 2.0;
  for (int i = 1; i < N_steps; ++i) sum += f(x_low + i * h);
  return h * sum;
}

bool MiscExtensions::IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera) {
  // Tests the bounding box, not the shape inside it.
  return engine::Camera::TestPlanesAABB(camera.CalculateFrustumPlanes(), renderer.bounds());
}

}  // namespace game
