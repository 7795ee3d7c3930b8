#pragma once
#include "engine/math/Color.h"

namespace game {

// A copy of a colour with one channel replaced.
class ColorExtensions {
 public:
  static engine::Color SetR(engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
  static engine::Color SetG(engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
  static engine::Color SetB(engine::Color c, float b) { return {c.r, c.g, b, c.a}; }
  static engine::Color SetA(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
};

}  // namespace game
