#pragma once
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class UIPainter;

// Draws one icon: shapes given in its unit box (-1..1 on both axes, y up) are mapped to the
// world as they are drawn, in shades of the icon's one colour.
class IconPen {
 public:
  // Maps a point of the unit box to world space.
  using Mapping = std::function<Vector2(Vector2)>;

  IconPen(UIPainter& painter, const Mapping& toWorld, Color color);

  // Positive shades mix toward white, negative ones toward black.
  Color Shade(float shade) const;
  void Poly(std::vector<Vector2> points, float shade = 0);
  void Poly(std::vector<Vector2> points, Vector2 center, float shade);
  void Box(float x0, float y0, float x1, float y1, float radius, float shade = 0);
  void Circle(Vector2 c, float r, float shade = 0);
  void Line(std::vector<Vector2> points, float width, float shade = 0, bool closed = false);
  void Ring(Vector2 c, float r, float width, float shade = 0);
  void ArcLine(Vector2 c, float r, float from, float to, float width, float shade = 0);

 private:
  UIPainter& painter_;
  const Mapping& toWorld_;
  Color color_;
  float pixelsPerUnit_;
};

}  // namespace engine
