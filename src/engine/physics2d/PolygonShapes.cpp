/*
 * Checks an outline for size, near-duplicate neighbours, area and convexity before it becomes a
 * Box2D polygon, so a rejected outline leaves the shape list unchanged.
 */
#include "engine/physics2d/PolygonShapes.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {
namespace {
constexpr float kMinimumArea = 1e-6f;

// Positive when o, a, b turn counter-clockwise, and twice the area of their triangle in size.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<b2Vec2>& points) {
  float area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const b2Vec2& a = points[i];
    const b2Vec2& b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Corners must turn the same way. Nearly straight ones are skipped, and an outline with nothing
// but those is not convex.
bool IsConvex(const std::vector<b2Vec2>& points) {
  const size_t n = points.size();
  float sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
    if (std::fabs(c) < kMinimumArea) continue;
    if (sign == 0)
      sign = c;
    else if ((c > 0) != (sign > 0))
      return false;
  }
  return sign != 0;
}
}  // namespace

bool AddConvexPolygon(const b2Vec2* vertices, int count,
                      std::vector<std::unique_ptr<b2Shape>>& shapes) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  std::vector<b2Vec2> points(vertices, vertices + count);
  // Neighbours within b2_linearSlop count as one point, which Box2D would weld together.
  for (int i = 0; i < count; ++i)
    if (b2DistanceSquared(points[i], points[(i + 1) % count]) <= b2_linearSlop * b2_linearSlop)
      return false;
  if (std::fabs(SignedArea(points)) < kMinimumArea || !IsConvex(points)) return false;
  auto polygon = std::make_unique<b2PolygonShape>();
  polygon->Set(vertices, count);
  shapes.push_back(std::move(polygon));
  return true;
}

}  // namespace engine
