#pragma once
#include <string>

#include "engine/math/Vector.h"

namespace engine {

// Named vector shapes for procedural textures, as signed distances: negative inside, in units of
// the shape's half size (the shape fits in [-1, 1] with y up).
class GlyphShape {
 public:
  // False when the name is not a known shape.
  static bool IsKnown(const std::string& name);
  static float Distance(const std::string& name, Vector2 p);
  static const char* KnownNames();
};

}  // namespace engine
