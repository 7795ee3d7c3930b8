/*
 * Turns shapes given in icon units into painter calls. Points go through the mapping, while radii
 * and stroke widths are multiplied by one scale measured at construction. The mapping is held by
 * reference, so it must outlive the pen.
 */
#include "engine/ui/IconPen.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ShapePath.h"
#include "engine/ui/UIPainter.h"

namespace engine {

IconPen::IconPen(UIPainter& painter, const Mapping& toWorld, Color color)
    : painter_(painter), toWorld_(toWorld), color_(color) {
  Vector2 o = toWorld({0, 0});
  // Only the x axis is measured, so lengths come out right when the mapping scales both axes
  // alike. The floor keeps the scale positive if the mapping collapses to a point.
  pixelsPerUnit_ = std::max(1e-3f, Vector2::Distance(o, toWorld({1, 0})));
}

Color IconPen::Shade(float shade) const {
  Color target = shade >= 0 ? Color::white() : Color::black();
  // A shade of -0.25 moves the colour a quarter of the way to black; the alpha is put back
  // afterwards.
  Color mixed = Color::Lerp(color_, target, std::fabs(shade));
  return mixed.WithAlpha(color_.a);
}

void IconPen::Poly(std::vector<Vector2> points, float shade) {
  Vector2 center = ShapePath::Centroid(points);
  Poly(std::move(points), center, shade);
}

void IconPen::Poly(std::vector<Vector2> points, Vector2 center, float shade) {
  for (Vector2& p : points) p = toWorld_(p);
  painter_.FillPolygon(points, toWorld_(center), Shade(shade));
}

void IconPen::Box(float x0, float y0, float x1, float y1, float radius, float shade) {
  Poly(ShapePath::RoundedRect({x0, y0, x1 - x0, y1 - y0}, radius, pixelsPerUnit_), shade);
}

void IconPen::Circle(Vector2 c, float r, float shade) {
  painter_.FillCircle(toWorld_(c), r * pixelsPerUnit_, Shade(shade));
}

void IconPen::Line(std::vector<Vector2> points, float width, float shade, bool closed) {
  for (Vector2& p : points) p = toWorld_(p);
  painter_.Stroke(points, width * pixelsPerUnit_, Shade(shade), closed, !closed);
}

void IconPen::Ring(Vector2 c, float r, float width, float shade) {
  std::vector<Vector2> points = ShapePath::Arc(c, r, 0, 360, pixelsPerUnit_);
  // The full arc ends where it began, and the closed stroke already joins the ends.
  points.pop_back();
  Line(std::move(points), width, shade, true);
}

void IconPen::ArcLine(Vector2 c, float r, float from, float to, float width, float shade) {
  Line(ShapePath::Arc(c, r, from, to, pixelsPerUnit_), width, shade);
}

}  // namespace engine
