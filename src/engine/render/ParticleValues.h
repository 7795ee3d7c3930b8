#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A value picked at random between two bounds. Data: a number, or [min, max].
struct RandomRange {
  float min = 0, max = 0;
  constexpr RandomRange() = default;
  constexpr RandomRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
  constexpr RandomRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(float t) const { return min + (max - min) * t; }
  bool operator==(const RandomRange&) const = default;
};
void to_json(nlohmann::json& j, const RandomRange& r);
void from_json(const nlohmann::json& j, RandomRange& r);

// A colour picked at random between two colours. Data: a colour, or { "min": c, "max": c }.
struct RandomColor {
  Color min = Color::white(), max = Color::white();
  RandomColor() = default;
  RandomColor(Color c) : min(c), max(c) {}  // NOLINT
  RandomColor(Color lo, Color hi) : min(lo), max(hi) {}
  Color Pick(float t) const { return Color::Lerp(min, max, t); }
  bool operator==(const RandomColor&) const = default;
};
void to_json(nlohmann::json& j, const RandomColor& c);
void from_json(const nlohmann::json& j, RandomColor& c);

// Keys spread evenly over a particle's life, linearly blended ([1, 0] shrinks to nothing).
float EvaluateCurve(const std::vector<float>& keys, float t, float fallback);
Color EvaluateGradient(const std::vector<Color>& keys, float t);

}  // namespace engine
