/*
 * Turns shapes into coloured triangles for the draw list. The drawing methods gather a shape in
 * vertices_ and indices_, counted from 0, and Submit moves it to the list and empties both, so one
 * shape must be submitted before the next is begun. Smooth edges come from geometry: a thin strip
 * along the outline runs from the shape's colour to alpha 0. Points stay y-up until ToScreen flips
 * them as vertices are written.
 */
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float kFeather = 0.5f;     // half of the one-pixel edge ramp
constexpr float kMaxMiter = 3.0f;    // sharp tips keep a bounded ramp
constexpr float kSamePoint = 1e-6f;  // squared pixels

// Shoelace formula: positive for counter-clockwise points in y-up space, negative for clockwise
// ones.
float SignedArea(const std::vector<Vector2>& p) {
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Points to the right of the direction of travel, which is outward on a counter-clockwise outline:
// an edge going right gives (0, -1).
Vector2 EdgeNormal(Vector2 a, Vector2 b) {
  Vector2 d = (b - a).normalized();
  return {d.y, -d.x};
}

// The offset direction at a joint of two edges, scaled so both edges move by one unit.
Vector2 Miter(Vector2 n1, Vector2 n2) {
  Vector2 sum = n1 + n2;
  float len = sum.magnitude();
  // Normals that cancel out mean the path doubles back, so there is no middle direction to scale.
  if (len < 1e-4f) return n1;
  Vector2 dir = sum / len;
  float cosHalf = Vector2::Dot(dir, n1);
  // At a right angle cosHalf is 0.707 and the scale 1.414, so normals (1, 0) and (0, 1) give (1,
  // 1). Below a cosine of 1/3 the scale stays at 3.
  float scale = cosHalf > 1.f / kMaxMiter ? 1.f / cosHalf : kMaxMiter;
  return dir * scale;
}

// About one segment per 3 pixels of circumference: radius 10 gives 20.
int CircleSegments(float radius) {
  return std::clamp(static_cast<int>(2 * Mathf::PI * radius / 3.f), 12, 128);
}

}  // namespace

UIPainter::UIPainter(DrawList& out, int screenWidth, int screenHeight)
    : out_(out), width_(screenWidth), height_(screenHeight) {}

SDL_Color UIPainter::ToSdl(Color c) {
  auto channel = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void UIPainter::SetClip(const std::optional<Rect>& clip) { out_.SetClip(PixelClip(clip, height_)); }

// Rounds outward, so partly covered pixels stay in, and swaps top and bottom for the y flip:
// height 100 with y from 10.5 to 20.2 gives rows 79 up to 90.
DrawList::Clip UIPainter::PixelClip(const std::optional<Rect>& clip, int height) {
  if (!clip) return DrawList::kNoClip;
  int x0 = static_cast<int>(std::floor(clip->x));
  int x1 = static_cast<int>(std::ceil(clip->xMax()));
  int top = static_cast<int>(std::floor(static_cast<float>(height) - clip->yMax()));
  int bottom = static_cast<int>(std::ceil(static_cast<float>(height) - clip->y));
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  return r;
}

void UIPainter::Submit(const Texture* texture) {
  if (!indices_.empty()) {
    out_.SetState(texture, BlendMode::Alpha);
    // The shape's indices are offset by the first index the list returns, which relies on
    // AddVertex numbering vertices consecutively.
    int first = -1;
    for (const SDL_Vertex& v : vertices_) {
      int index = out_.AddVertex(v);
      if (first < 0) first = index;
    }
    for (size_t i = 0; i + 2 < indices_.size(); i += 3)
      out_.AddTriangle(first + indices_[i], first + indices_[i + 1], first + indices_[i + 2]);
  }
  vertices_.clear();
  indices_.clear();
}

void UIPainter::FillPolygon(const std::vector<Vector2>& points, Vector2 center, Color color) {
  FillPolygon(points, std::vector<Color>(points.size(), color), center, color);
}

void UIPainter::FillPolygon(const std::vector<Vector2>& input,
                            const std::vector<Color>& inputColors, Vector2 center,
                            Color centerColor) {
  if (input.size() < 3 || inputColors.size() != input.size()) return;
  // Repeated points (where two arcs of a pill meet) have no edge normal; their feather would
  // overlap the fill and draw a seam through translucent shapes.
  std::vector<Vector2> points;
  std::vector<Color> colors;
  points.reserve(input.size());
  colors.reserve(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    // Compares with the last point kept, so a run of near-equal points shrinks to its first, and
    // the colour is dropped along with the point to keep both lists parallel.
    if (!points.empty() && (input[i] - points.back()).sqrMagnitude() < kSamePoint) continue;
    points.push_back(input[i]);
    colors.push_back(inputColors[i]);
  }
  // The outline is closed, so a last point that repeats the first counts as a duplicate too.
  while (points.size() > 1 && (points.front() - points.back()).sqrMagnitude() < kSamePoint) {
    points.pop_back();
    colors.pop_back();
  }
  const size_t n = points.size();
  if (n < 3) return;
  float area = SignedArea(points);
  if (std::fabs(area) < 1e-3f) return;
  // Turns the offsets outward for clockwise outlines as well, so callers may use either winding.
  float orientation = area > 0 ? 1.f : -1.f;
  // Vertex 0 is the centre; point i then owns 1 + 2i (inside the edge) and 2 + 2i (outside it).
  vertices_.push_back({ToScreen(center), ToSdl(centerColor), {0, 0}});
  for (size_t i = 0; i < n; ++i) {
    Vector2 prev = points[(i + n - 1) % n];
    Vector2 next = points[(i + 1) % n];
    Vector2 m = Miter(EdgeNormal(prev, points[i]), EdgeNormal(points[i], next)) * orientation;
    SDL_Color inner = ToSdl(colors[i]);
    SDL_Color outer = inner;
    // Keeps the colour and drops only the alpha, so the ramp does not darken towards black.
    outer.a = 0;
    vertices_.push_back({ToScreen(points[i] - m * kFeather), inner, {0, 0}});
    vertices_.push_back({ToScreen(points[i] + m * kFeather), outer, {0, 0}});
  }
  for (size_t i = 0; i < n; ++i) {
    int in0 = static_cast<int>(1 + 2 * i), out0 = in0 + 1;
    int in1 = static_cast<int>(1 + 2 * ((i + 1) % n)), out1 = in1 + 1;
    // One fan triangle from the centre and two for the edge strip. With 4 points the last edge
    // joins 7 and 8 to 1 and 2.
    indices_.insert(indices_.end(), {0, in0, in1, in0, out0, out1, in0, out1, in1});
  }
  Submit(nullptr);
}

void UIPainter::Stroke(const std::vector<Vector2>& points, float width, Color color, bool closed,
                       bool roundCaps) {
  const size_t n = points.size();
  if (n < 2 || width <= 0) return;
  // Lines thinner than a pixel are drawn one pixel wide and fainter: width 0.25 keeps a quarter of
  // the alpha.
  float alphaScale = width < 1.f ? width : 1.f;
  float half = std::max(width, 1.f) * 0.5f;
  Color solid = color.WithAlpha(color.a * alphaScale);
  SDL_Color inner = ToSdl(solid);
  SDL_Color outer = inner;
  outer.a = 0;
  // Four vertices across the line; a half width of 2 gives -2.5, -1.5, 1.5 and 2.5, solid between
  // the middle two.
  const float offsets[4] = {-half - kFeather, -half + kFeather, half - kFeather, half + kFeather};
  for (size_t i = 0; i < n; ++i) {
    Vector2 m;
    bool first = i == 0, last = i == n - 1;
    // The ends of an open line have a single edge, so there is nothing to miter.
    if (!closed && first) {
      m = EdgeNormal(points[0], points[1]);
    } else if (!closed && last) {
      m = EdgeNormal(points[n - 2], points[n - 1]);
    } else {
      m = Miter(EdgeNormal(points[(i + n - 1) % n], points[i]),
                EdgeNormal(points[i], points[(i + 1) % n]));
    }
    for (int k = 0; k < 4; ++k)
      vertices_.push_back(
          {ToScreen(points[i] + m * offsets[k]), (k == 0 || k == 3) ? outer : inner, {0, 0}});
  }
  size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    int a = static_cast<int>(4 * i), b = static_cast<int>(4 * ((i + 1) % n));
    for (int k = 0; k < 3; ++k)
      indices_.insert(indices_.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
  }
  // The body must go out before the caps, because FillCircle gathers its vertices in the same
  // buffers and counts them from 0.
  Submit(nullptr);
  if (roundCaps && !closed) {
    FillCircle(points.front(), half, solid);
    FillCircle(points.back(), half, solid);
  }
}

void UIPainter::FillCircle(Vector2 center, float radius, Color color) {
  if (radius <= 0) return;
  int segments = CircleSegments(radius);
  std::vector<Vector2> points;
  points.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
  }
  FillPolygon(points, center, color);
}

void UIPainter::TexturedQuad(const Texture* texture, const std::array<Vector2, 4>& corners,
                             Color tint) {
  // Submitting without a texture would paint a flat rectangle in the tint, so nothing is drawn
  // instead.
  if (!texture) return;
  // Texture coordinates have v = 0 at the bottom row.
  SDL_Color c = ToSdl(tint);
  vertices_.insert(vertices_.end(), {{ToScreen(corners[0]), c, {0, 0}},
                                     {ToScreen(corners[1]), c, {0, 1}},
                                     {ToScreen(corners[2]), c, {1, 1}},
                                     {ToScreen(corners[3]), c, {1, 0}}});
  indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
  Submit(texture);
}

}  // namespace engine
