/*
 * Gives the distance from a point to the outline of a named shape, negative inside and positive
 * outside, with y up and shapes reaching about one unit from the centre. A table pairs each name
 * with a function, and lookups compare names exactly. The functions combine circles, boxes and
 * polygons, joining parts with min and cutting them with max.
 */
#include "engine/render/GlyphShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Takes half the width and height. With half = 0.9 each, the point (1.2, 0) gives d = (0.3, -0.9)
// and a distance of 0.3; the centre gives -0.9 through the second term.
float Box(Vector2 p, Vector2 half) {
  Vector2 d{std::fabs(p.x) - half.x, std::fabs(p.y) - half.y};
  Vector2 outside{std::max(d.x, 0.f), std::max(d.y, 0.f)};
  return outside.magnitude() + std::min(std::max(d.x, d.y), 0.f);
}

float Segment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 pa = p - a, ba = b - a;
  // The clamp holds the nearest point between the two ends. The ends must differ, or this divides
  // by zero.
  float h = std::clamp(Vector2::Dot(pa, ba) / ba.sqrMagnitude(), 0.f, 1.f);
  return (pa - ba * h).magnitude();
}

// Signed distance to a closed polygon (even-odd inside test).
float Polygon(const std::vector<Vector2>& points, Vector2 p) {
  float d = 1e9f;
  bool inside = false;
  // The index j trails i and starts at the last point, so the closing edge is included.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    Vector2 a = points[i], b = points[j];
    d = std::min(d, Segment(p, a, b));
    // Counts edges crossed by a ray towards +x. The first test rejects horizontal edges, which
    // keeps the division from being by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside ? -d : d;
}

std::vector<Vector2> StarPoints(int tips, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < tips * 2; ++i) {
    // Starts at the top and alternates outer and inner points: five tips give ten points, 36
    // degrees apart.
    float angle = Mathf::PI / 2 + i * Mathf::PI / tips;
    float r = i % 2 == 0 ? 1.f : inner;
    points.push_back({std::cos(angle) * r, std::sin(angle) * r});
  }
  return points;
}

float Heart(Vector2 p) {
  // Two circles and a point at the bottom, blended as a polygon-ish union.
  p.x = std::fabs(p.x);
  // With x folded to the positive side, this one circle serves as both lobes.
  float lobe = (p - Vector2{0.45f, 0.35f}).magnitude() - 0.5f;
  static const std::vector<Vector2> tip = {{0, -0.95f}, {0.86f, 0.1f}, {0, 0.45f}, {-0.86f, 0.1f}};
  return std::min(lobe, Polygon(tip, p));
}

float Smile(Vector2 p) {
  float eyes = std::min((p - Vector2{-0.38f, 0.3f}).magnitude() - 0.16f,
                        (p - Vector2{0.38f, 0.3f}).magnitude() - 0.16f);
  // A ring of radius 0.62 and half thickness 0.11; above y = -0.05 the next step makes it
  // positive, leaving only the mouth.
  float arc = std::fabs((p - Vector2{0, 0.1f}).magnitude() - 0.62f) - 0.11f;
  if (p.y > -0.05f) arc = std::max(arc, (p.y + 0.05f));
  return std::min(eyes, arc);
}

struct Named {
  const char* name;
  float (*distance)(Vector2);
};

// A new shape needs the array size raised and its name added to KnownNames, which is a separate
// text.
const std::array<Named, 16> kShapes = {{
    {"circle", [](Vector2 p) { return p.magnitude() - 1.f; }},
    {"ring", [](Vector2 p) { return std::fabs(p.magnitude() - 0.75f) - 0.25f; }},
    {"square",
     [](Vector2 p) {
       return Box(p, {0.9f, 0.9f});
     }},
    {"diamond", [](Vector2 p) { return (std::fabs(p.x) + std::fabs(p.y) - 1.f) * 0.7071f; }},
    {"triangle",
     [](Vector2 p) {
       static const std::vector<Vector2> points = {{0, 1}, {0.92f, -0.7f}, {-0.92f, -0.7f}};
       return Polygon(points, p);
     }},
    {"star",
     [](Vector2 p) {
       static const std::vector<Vector2> points = StarPoints(5, 0.45f);
       return Polygon(points, p);
     }},
    {"sparkle",
     [](Vector2 p) {
       static const std::vector<Vector2> points = StarPoints(4, 0.25f);
       return Polygon(points, p);
     }},
    {"heart", Heart},
    {"plus",
     [](Vector2 p) {
       return std::min(Box(p, {0.95f, 0.3f}), Box(p, {0.3f, 0.95f}));
     }},
    {"cross",
     [](Vector2 p) {
       // Turns the point by 45 degrees, so two upright bars form an X.
       Vector2 r{(p.x + p.y) * 0.7071f, (p.y - p.x) * 0.7071f};
       return std::min(Box(r, {0.95f, 0.25f}), Box(r, {0.25f, 0.95f}));
     }},
    {"moon",
     [](Vector2 p) {
       // The negated second circle cuts its disc out of the first, leaving a crescent on the left.
       return std::max(p.magnitude() - 1.f, -((p - Vector2{0.45f, 0.25f}).magnitude() - 0.8f));
     }},
    {"bolt",
     [](Vector2 p) {
       static const std::vector<Vector2> points = {{0.25f, 1},  {-0.6f, -0.1f}, {-0.05f, -0.1f},
                                                   {-0.3f, -1}, {0.6f, 0.15f},  {0.05f, 0.15f},
                                                   {0.35f, 1.f}};
       return Polygon(points, p);
     }},
    {"drop",
     [](Vector2 p) {
       float body = (p - Vector2{0, -0.3f}).magnitude() - 0.65f;
       static const std::vector<Vector2> tip = {{0, 1}, {0.6f, -0.05f}, {-0.6f, -0.05f}};
       return std::min(body, Polygon(tip, p));
     }},
    {"flower",
     [](Vector2 p) {
       float angle = std::atan2(p.y, p.x);
       // The outline's radius swings between 0.36 and 1 five times around. This is the gap along
       // the ray from the centre, not the exact nearest distance.
       return p.magnitude() - (0.68f + 0.32f * std::cos(5.f * angle));
     }},
    {"hexagon",
     [](Vector2 p) {
       const Vector2 k{-0.866025f, 0.5f};
       const float r = 0.9f, side = 0.57735f * r;
       p = {std::fabs(p.x), std::fabs(p.y)};
       // Mirrors the point so that all six sides fall onto the top edge at y = 0.9, whose half
       // length is about 0.52. Points below that edge then get a negative sign.
       p = p - k * (2.f * std::min(Vector2::Dot(k, p), 0.f));
       p = {p.x - std::clamp(p.x, -side, side), p.y - r};
       return p.magnitude() * Mathf::Sign(p.y);
     }},
    {"smile", Smile},
}};

}  // namespace

bool GlyphShape::IsKnown(const std::string& name) {
  return std::any_of(kShapes.begin(), kShapes.end(),
                     [&](const Named& s) { return name == s.name; });
}

float GlyphShape::Distance(const std::string& name, Vector2 p) {
  for (const Named& s : kShapes)
    if (name == s.name) return s.distance(p);
  // An unknown name counts as far outside everywhere.
  return 1e9f;
}

const char* GlyphShape::KnownNames() {
  return "circle, ring, square, diamond, triangle, star, sparkle, heart, plus, cross, moon, "
         "bolt, drop, flower, hexagon, smile";
}

}  // namespace engine
