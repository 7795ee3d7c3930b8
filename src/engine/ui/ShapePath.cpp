/*
 * Builds point lists for curved shapes and cuts existing outlines down. Curves are divided by
 * their length in pixels, so larger or more magnified shapes get more points, within fixed limits.
 * The functions share no state, and each returns a new list, so a generated outline can be passed
 * on to ClipHalfPlane or RadialSlice.
 */
#include "engine/ui/ShapePath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::ShapePath {
namespace {

// Aims at about 3 pixels per segment: a 20 pixel radius over 90 degrees is 31.4 pixels long and
// gives 10 segments.
int ArcSegments(float radiusPixels, float sweepDegrees) {
  float length = radiusPixels * std::fabs(sweepDegrees) * Mathf::Deg2Rad;
  return std::clamp(static_cast<int>(length / 3.f), 2, 64);
}

// Where the ray from `origin` at `angle` leaves the polygon; the origin when it misses.
Vector2 RayExit(const std::vector<Vector2>& polygon, Vector2 origin, float angle) {
  Vector2 dir{std::cos(angle), std::sin(angle)};
  float best = -1;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vector2 a = polygon[i] - origin;
    Vector2 b = polygon[(i + 1) % polygon.size()] - origin;
    Vector2 e = b - a;
    // Solves origin + t * dir = a + s * e with cross products: t is the distance along the ray and
    // s the position on the edge, 0 to 1. A near-zero denominator means the edge is parallel to
    // the ray. The slack on s keeps a ray through a vertex from slipping between two edges, and
    // the farthest hit wins.
    float denom = dir.x * e.y - dir.y * e.x;
    if (std::fabs(denom) < 1e-9f) continue;
    float t = (a.x * e.y - a.y * e.x) / denom;
    float s = (a.x * dir.y - a.y * dir.x) / denom;
    if (t >= 0 && s >= -1e-5f && s <= 1 + 1e-5f) best = std::max(best, t);
  }
  return best < 0 ? origin : origin + dir * best;
}

}  // namespace

std::vector<Vector2> RoundedRect(const Rect& r, float radius, float pixelsPerUnit) {
  // Beyond half the shorter side, opposite corner arcs would overlap.
  radius = std::clamp(radius, 0.f, std::min(r.width, r.height) * 0.5f);
  if (radius * pixelsPerUnit < 0.5f)
    return {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  std::vector<Vector2> out;
  // The order matches the start angles below: the bottom-right corner sweeps from -90 to 0
  // degrees, then the others follow counter-clockwise. Each arc includes both its ends, so the
  // straight sides need no points of their own.
  const Vector2 centers[4] = {{r.xMax() - radius, r.y + radius},
                              {r.xMax() - radius, r.yMax() - radius},
                              {r.x + radius, r.yMax() - radius},
                              {r.x + radius, r.y + radius}};
  int segments = ArcSegments(radius * pixelsPerUnit, 90);
  for (int corner = 0; corner < 4; ++corner) {
    float start = -90.f + 90.f * static_cast<float>(corner);
    for (int i = 0; i <= segments; ++i) {
      float a =
          (start + 90.f * static_cast<float>(i) / static_cast<float>(segments)) * Mathf::Deg2Rad;
      out.push_back(centers[corner] + Vector2{std::cos(a), std::sin(a)} * radius);
    }
  }
  return out;
}

std::vector<Vector2> Ellipse(const Rect& r, float pixelsPerUnit) {
  Vector2 c = r.center();
  float rx = r.width * 0.5f, ry = r.height * 0.5f;
  int segments =
      std::clamp(static_cast<int>(2 * Mathf::PI * std::max(rx, ry) * pixelsPerUnit / 3.f), 12, 160);
  std::vector<Vector2> out;
  out.reserve(segments);
  // Stops short of the full turn, as the last point would repeat the first.
  for (int i = 0; i < segments; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  return out;
}

std::vector<Vector2> Arc(Vector2 center, float radius, float fromDegrees, float toDegrees,
                         float pixelsPerUnit) {
  // Twice the usual count, so 4 to 128 segments. A negative sweep works too and runs clockwise.
  int segments = ArcSegments(radius * pixelsPerUnit, toDegrees - fromDegrees) * 2;
  std::vector<Vector2> out;
  for (int i = 0; i <= segments; ++i) {
    float a = (fromDegrees +
               (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(segments)) *
              Mathf::Deg2Rad;
    out.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
  }
  return out;
}

std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& polygon, Vector2 normal,
                                   float limit) {
  std::vector<Vector2> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    float da = Vector2::Dot(a, normal) - limit, db = Vector2::Dot(b, normal) - limit;
    if (da <= 0) out.push_back(a);
    // Adds the crossing point when the edge changes sides: with da = -1 and db = 3 it lies a
    // quarter of the way from a to b. Differing signs also mean the divisor can't be zero.
    if ((da < 0) != (db < 0) && da != db) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

std::vector<Vector2> RadialSlice(const std::vector<Vector2>& polygon, Vector2 center,
                                 float fromDegrees, float sweepDegrees) {
  sweepDegrees = std::clamp(sweepDegrees, 0.f, 360.f);
  const float from = fromDegrees * Mathf::Deg2Rad;
  const float sweep = sweepDegrees * Mathf::Deg2Rad;
  std::vector<std::pair<float, Vector2>> inside;
  for (const Vector2& p : polygon) {
    Vector2 d = p - center;
    // Angle past the start, wrapped to one turn: with a start of 90 degrees, a point at 0 gives
    // 270. The added two turns keep fmod's input from going negative for starts up to 540 degrees.
    float rel = std::fmod(std::atan2(d.y, d.x) - from + 4 * Mathf::PI, 2 * Mathf::PI);
    // Vertices on the two bounding rays are left out because RayExit supplies those points.
    if (rel > 1e-5f && rel < sweep - 1e-5f) inside.emplace_back(rel, p);
  }
  std::sort(inside.begin(), inside.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector2> out{center, RayExit(polygon, center, from)};
  for (const auto& entry : inside) out.push_back(entry.second);
  out.push_back(RayExit(polygon, center, from + sweep));
  return out;
}

Vector2 Centroid(const std::vector<Vector2>& polygon) {
  // This is the mean of the vertices, not the centre of area, so closely spaced points pull it
  // towards them.
  Vector2 sum;
  for (const Vector2& p : polygon) sum += p;
  return polygon.empty() ? sum : sum / static_cast<float>(polygon.size());
}

}  // namespace engine::ShapePath
