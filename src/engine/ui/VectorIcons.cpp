#include "engine/ui/VectorIcons.h"

#include <cmath>
#include <map>

#include "engine/math/Mathf.h"
#include "engine/ui/ShapePath.h"
#include "engine/ui/UIPainter.h"

namespace engine {
namespace {

// One icon being drawn: shapes in unit space, mapped to the world as they are emitted.
class IconPen {
 public:
  IconPen(UIPainter& painter, const VectorIcons::Mapping& toWorld, Color color)
      : painter_(painter), toWorld_(toWorld), color_(color) {
    Vector2 o = toWorld({0, 0});
    pixelsPerUnit_ = std::max(1e-3f, Vector2::Distance(o, toWorld({1, 0})));
  }

  // Positive shades mix toward white, negative ones toward black.
  Color Shade(float shade) const {
    Color target = shade >= 0 ? Color::white() : Color::black();
    Color mixed = Color::Lerp(color_, target, std::fabs(shade));
    return mixed.WithAlpha(color_.a);
  }

  void Poly(std::vector<Vector2> points, float shade = 0) {
    Vector2 center = ShapePath::Centroid(points);
    Poly(std::move(points), center, shade);
  }
  void Poly(std::vector<Vector2> points, Vector2 center, float shade) {
    for (Vector2& p : points) p = toWorld_(p);
    painter_.FillPolygon(points, toWorld_(center), Shade(shade));
  }
  void Box(float x0, float y0, float x1, float y1, float radius, float shade = 0) {
    Poly(ShapePath::RoundedRect({x0, y0, x1 - x0, y1 - y0}, radius, pixelsPerUnit_), shade);
  }
  void Circle(Vector2 c, float r, float shade = 0) {
    painter_.FillCircle(toWorld_(c), r * pixelsPerUnit_, Shade(shade));
  }
  void Line(std::vector<Vector2> points, float width, float shade = 0, bool closed = false) {
    for (Vector2& p : points) p = toWorld_(p);
    painter_.Stroke(points, width * pixelsPerUnit_, Shade(shade), closed, !closed);
  }
  void Ring(Vector2 c, float r, float width, float shade = 0) {
    std::vector<Vector2> points = ShapePath::Arc(c, r, 0, 360, pixelsPerUnit_);
    points.pop_back();
    Line(std::move(points), width, shade, true);
  }
  void ArcLine(Vector2 c, float r, float from, float to, float width, float shade = 0) {
    Line(ShapePath::Arc(c, r, from, to, pixelsPerUnit_), width, shade);
  }

 private:
  UIPainter& painter_;
  const VectorIcons::Mapping& toWorld_;
  Color color_;
  float pixelsPerUnit_;
};

std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    float a = (90.f + 36.f * static_cast<float>(i)) * Mathf::Deg2Rad;
    float r = i % 2 == 0 ? outer : inner;
    points.push_back(c + Vector2{std::cos(a), std::sin(a)} * r);
  }
  return points;
}

void Star(IconPen& pen) {
  Vector2 c{0, -0.06f};
  pen.Poly(StarPoints(c, 1.0f, 0.48f), c, 0);
  pen.Poly(StarPoints(c + Vector2{0, 0.04f}, 0.55f, 0.27f), c + Vector2{0, 0.04f}, 0.3f);
}

void StarOutline(IconPen& pen) { pen.Line(StarPoints({0, -0.06f}, 0.9f, 0.44f), 0.16f, 0, true); }

void Gem(IconPen& pen) {
  pen.Poly({{-0.95f, 0.2f}, {0, -0.92f}, {0.95f, 0.2f}}, 0);
  pen.Poly({{-0.32f, 0.2f}, {0, -0.92f}, {0.32f, 0.2f}}, 0.18f);
  pen.Poly({{-0.95f, 0.2f}, {0.95f, 0.2f}, {0.52f, 0.68f}, {-0.52f, 0.68f}}, 0.3f);
  pen.Poly({{-0.32f, 0.2f}, {0.32f, 0.2f}, {0.18f, 0.68f}, {-0.18f, 0.68f}}, 0.55f);
}

void Energy(IconPen& pen) {
  pen.Poly({{0.32f, 1.0f},
            {-0.66f, -0.1f},
            {-0.06f, -0.1f},
            {-0.32f, -1.0f},
            {0.66f, 0.16f},
            {0.06f, 0.16f}},
           {0, 0}, 0);
  pen.Poly({{0.2f, 0.72f}, {-0.36f, 0.06f}, {0.02f, 0.06f}}, {-0.05f, 0.28f}, 0.35f);
}

void Chest(IconPen& pen) {
  pen.Box(-0.9f, -0.8f, 0.9f, 0.18f, 0.12f, 0);
  pen.Box(-0.9f, 0.12f, 0.9f, 0.72f, 0.3f, 0.22f);
  pen.Box(-0.9f, 0.08f, 0.9f, 0.22f, 0, -0.35f);
  pen.Box(-0.62f, -0.8f, -0.44f, 0.72f, 0, -0.3f);
  pen.Box(0.44f, -0.8f, 0.62f, 0.72f, 0, -0.3f);
  pen.Box(-0.18f, -0.2f, 0.18f, 0.34f, 0.08f, 0.6f);
  pen.Circle({0, 0.06f}, 0.07f, -0.6f);
}

void Gear(IconPen& pen) {
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 45.f * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    pen.Poly(
        {d * 0.5f - n * 0.17f, d * 0.95f - n * 0.13f, d * 0.95f + n * 0.13f, d * 0.5f + n * 0.17f});
  }
  pen.Ring({0, 0}, 0.5f, 0.34f);
}

void Speaker(IconPen& pen) {
  pen.Box(-0.85f, -0.3f, -0.35f, 0.3f, 0.08f);
  pen.Poly({{-0.45f, 0.3f}, {-0.45f, -0.3f}, {0.1f, -0.78f}, {0.1f, 0.78f}});
  pen.ArcLine({0.05f, 0}, 0.42f, -45, 45, 0.14f);
  pen.ArcLine({0.05f, 0}, 0.75f, -48, 48, 0.14f);
}

void Vibration(IconPen& pen) {
  pen.Box(-0.36f, -0.78f, 0.36f, 0.78f, 0.14f);
  pen.Box(-0.26f, -0.56f, 0.26f, 0.6f, 0.06f, 0.45f);
  for (float side : {-1.f, 1.f})
    pen.Line({{side * 0.58f, 0.42f},
              {side * 0.76f, 0.21f},
              {side * 0.58f, 0},
              {side * 0.76f, -0.21f},
              {side * 0.58f, -0.42f}},
             0.11f);
}

void Close(IconPen& pen) {
  pen.Line({{-0.58f, -0.58f}, {0.58f, 0.58f}}, 0.32f);
  pen.Line({{-0.58f, 0.58f}, {0.58f, -0.58f}}, 0.32f);
}

void Play(IconPen& pen) { pen.Poly({{-0.5f, 0.78f}, {-0.5f, -0.78f}, {0.8f, 0}}); }

void Restart(IconPen& pen) {
  const float r = 0.6f, from = 40.f, to = 320.f;
  pen.ArcLine({0, 0}, r, from, to, 0.26f);
  float a = from * Mathf::Deg2Rad;
  Vector2 p{std::cos(a) * r, std::sin(a) * r}, radial{std::cos(a), std::sin(a)};
  Vector2 tangent{std::sin(a), -std::cos(a)};
  pen.Poly({p + radial * 0.36f, p - radial * 0.36f, p + tangent * 0.42f});
}

void Skip(IconPen& pen) {
  pen.Poly({{-0.75f, 0.72f}, {-0.75f, -0.72f}, {0.4f, 0}});
  pen.Box(0.46f, -0.72f, 0.76f, 0.72f, 0.1f);
}

void Video(IconPen& pen) {
  pen.Box(-0.9f, -0.52f, 0.36f, 0.52f, 0.16f);
  pen.Poly({{0.28f, 0}, {0.92f, 0.48f}, {0.92f, -0.48f}});
  pen.Circle({-0.55f, 0.22f}, 0.12f, 0.45f);
}

void Lock(IconPen& pen) {
  pen.ArcLine({0, 0.12f}, 0.4f, 0, 180, 0.2f);
  pen.Line({{-0.4f, 0.12f}, {-0.4f, -0.1f}}, 0.2f);
  pen.Line({{0.4f, 0.12f}, {0.4f, -0.1f}}, 0.2f);
  pen.Box(-0.7f, -0.9f, 0.7f, 0.12f, 0.16f);
  pen.Circle({0, -0.32f}, 0.14f, -0.5f);
  pen.Box(-0.06f, -0.66f, 0.06f, -0.32f, 0.04f, -0.5f);
}

void Key(IconPen& pen) {
  pen.Ring({-0.48f, 0.4f}, 0.32f, 0.22f);
  Vector2 start{-0.25f, 0.17f}, end{0.78f, -0.86f};
  pen.Line({start, end}, 0.22f);
  Vector2 dir = (end - start).normalized(), n{dir.y * -1.f, dir.x};
  for (float t : {0.62f, 0.84f}) {
    Vector2 q = start + (end - start) * t;
    pen.Line({q, q - n * 0.28f}, 0.2f);
  }
}

void Check(IconPen& pen) { pen.Line({{-0.66f, 0.02f}, {-0.2f, -0.46f}, {0.7f, 0.52f}}, 0.3f); }

void Hand(IconPen& pen) {
  pen.Box(-0.2f, -0.2f, 0.14f, 0.95f, 0.17f);
  pen.Box(0.12f, -0.35f, 0.4f, 0.36f, 0.14f);
  pen.Box(0.36f, -0.4f, 0.62f, 0.24f, 0.13f);
  pen.Line({{-0.42f, -0.3f}, {-0.72f, 0.08f}}, 0.28f);
  pen.Box(-0.5f, -0.95f, 0.62f, 0.05f, 0.3f);
  pen.Box(-0.12f, 0.6f, 0.06f, 0.86f, 0.08f, 0.4f);
}

void Scissors(IconPen& pen) {
  pen.Line({{-0.28f, -0.3f}, {0.5f, 0.92f}}, 0.17f);
  pen.Line({{0.28f, -0.3f}, {-0.5f, 0.92f}}, 0.17f);
  pen.Ring({-0.42f, -0.58f}, 0.26f, 0.15f);
  pen.Ring({0.42f, -0.58f}, 0.26f, 0.15f);
  pen.Circle({0, 0.14f}, 0.08f, 0.5f);
}

using IconFn = void (*)(IconPen&);

const std::map<std::string, IconFn>& Icons() {
  static const std::map<std::string, IconFn> icons = {
      {"gem", Gem},     {"key", Key},         {"energy", Energy},
      {"chest", Chest}, {"star", Star},       {"star_outline", StarOutline},
      {"gear", Gear},   {"speaker", Speaker}, {"vibration", Vibration},
      {"close", Close}, {"play", Play},       {"restart", Restart},
      {"skip", Skip},   {"video", Video},     {"lock", Lock},
      {"check", Check}, {"hand", Hand},       {"scissors", Scissors}};
  return icons;
}

}  // namespace

bool VectorIcons::Has(const std::string& name) { return Icons().count(name) > 0; }

const std::vector<std::string>& VectorIcons::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& entry : Icons()) out.push_back(entry.first);
    return out;
  }();
  return names;
}

bool VectorIcons::Draw(UIPainter& painter, const std::string& name, const Mapping& toWorld,
                       Color color) {
  auto it = Icons().find(name);
  if (it == Icons().end()) return false;
  IconPen pen(painter, toWorld, color);
  it->second(pen);
  return true;
}

}  // namespace engine
