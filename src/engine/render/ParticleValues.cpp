/*
 * Converts random ranges and colours to and from JSON, and evaluates evenly spaced key lists for a
 * particle's life. Writing collapses equal bounds to a single value, and reading accepts that
 * short form as well as the pair, so either form loads back to the same bounds.
 */
#include "engine/render/ParticleValues.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Json.h"

namespace engine {

void to_json(nlohmann::json& j, const RandomRange& r) {
  j = r.min == r.max ? nlohmann::json(r.min) : nlohmann::json{r.min, r.max};
}

void from_json(const nlohmann::json& j, RandomRange& r) {
  if (j.is_number()) {
    r = RandomRange(j.get<float>());
    return;
  }
  // Bounds are checked for shape only, not order: [5, 2] is accepted and Pick then runs from 5
  // down to 2.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw std::invalid_argument("expected a number or [min, max]");
  r = {j[0].get<float>(), j[1].get<float>()};
}

void to_json(nlohmann::json& j, const RandomColor& c) {
  if (c.min == c.max)
    j = c.min;
  else
    j = {{"min", c.min}, {"max", c.max}};
}

void from_json(const nlohmann::json& j, RandomColor& c) {
  if (j.is_object()) {
    c = {j.at("min").get<Color>(), j.at("max").get<Color>()};
    return;
  }
  c = RandomColor(j.get<Color>());
}

namespace {
// Callers must handle an empty list first, since size() - 1 would wrap around.
template <class T, class Mix>
T Sample(const std::vector<T>& keys, float t, Mix mix) {
  if (keys.size() == 1) return keys[0];
  float scaled = std::clamp(t, 0.f, 1.f) * static_cast<float>(keys.size() - 1);
  // Capped at the second-to-last key so that i + 1 exists at t = 1. With 3 keys, t = 0.75 scales
  // to 1.5 and blends keys 1 and 2 halfway; t = 1 gives i = 1 and a blend of 1.
  size_t i = std::min(static_cast<size_t>(scaled), keys.size() - 2);
  return mix(keys[i], keys[i + 1], scaled - static_cast<float>(i));
}
}  // namespace

float EvaluateCurve(const std::vector<float>& keys, float t, float fallback) {
  if (keys.empty()) return fallback;
  return Sample(keys, t, [](float a, float b, float s) { return a + (b - a) * s; });
}

Color EvaluateGradient(const std::vector<Color>& keys, float t) {
  if (keys.empty()) return Color::white();
  return Sample(keys, t, [](Color a, Color b, float s) { return Color::Lerp(a, b, s); });
}

}  // namespace engine
