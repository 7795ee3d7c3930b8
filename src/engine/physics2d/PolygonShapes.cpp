#include "engine/physics2d/PolygonShapes.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kMinimumArea = 1e-6f;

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

bool InsideTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

bool AddConvexPolygon(const b2Vec2* vertices, int count,
                      std::vector<std::unique_ptr<b2Shape>>& shapes) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  std::vector<b2Vec2> points(vertices, vertices + count);
  for (int i = 0; i < count; ++i)
    if (b2DistanceSquared(points[i], points[(i + 1) % count]) <= b2_linearSlop * b2_linearSlop)
      return false;
  if (std::fabs(SignedArea(points)) < kMinimumArea || !IsConvex(points)) return false;
  auto polygon = std::make_unique<b2PolygonShape>();
  polygon->Set(vertices, count);
  shapes.push_back(std::move(polygon));
  return true;
}

bool AddSimplePolygon(const std::vector<b2Vec2>& outline,
                      std::vector<std::unique_ptr<b2Shape>>& shapes) {
  std::vector<b2Vec2> points;
  for (const b2Vec2& p : outline)
    if (points.empty() || b2DistanceSquared(points.back(), p) > b2_linearSlop * b2_linearSlop)
      points.push_back(p);
  while (points.size() > 1 &&
         b2DistanceSquared(points.front(), points.back()) <= b2_linearSlop * b2_linearSlop)
    points.pop_back();
  if (points.size() < 3 || std::fabs(SignedArea(points)) < kMinimumArea) return false;
  if (points.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(points))
    return AddConvexPolygon(points.data(), static_cast<int>(points.size()), shapes);

  // Ear clipping on a counter-clockwise outline.
  if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
  const size_t before = shapes.size();
  std::vector<b2Vec2> remaining = points;
  while (remaining.size() > 3) {
    const size_t n = remaining.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const b2Vec2& a = remaining[(i + n - 1) % n];
      const b2Vec2& b = remaining[i];
      const b2Vec2& c = remaining[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        if (InsideTriangle(remaining[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      b2Vec2 triangle[3] = {a, b, c};
      AddConvexPolygon(triangle, 3, shapes);
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {
      shapes.resize(before);
      return false;
    }
  }
  AddConvexPolygon(remaining.data(), 3, shapes);
  return shapes.size() > before;
}

}  // namespace engine
