/*
 * Turns a list of points into a camera-facing triangle strip and submits it for drawing. Draw
 * takes a snapshot of the strip's inputs and rebuilds only when it differs from the one last
 * built. BuildStrip reads the transform from built_, so the new snapshot must be swapped in first,
 * and AddCaps relies on the two-vertices-per-point layout that BuildStrip leaves.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace engine {

SNIP_REGISTER_COMPONENT(LineRenderer);

namespace {
constexpr float kMinMiter = 0.35f;  // sharper bends than this are bevelled by the width limit
}

void LineRenderer::describe(FieldVisitor& v) {
  Renderer::describe(v);
  v.field("positions", positions);
  v.field("useWorldSpace", useWorldSpace);
  v.field("startWidth", startWidth);
  v.field("endWidth", endWidth);
  v.field("widthMultiplier", widthMultiplier);
  v.field("startColor", startColor);
  v.field("endColor", endColor);
  v.field("numCapVertices", numCapVertices);
  v.field("textureMode", textureMode);
  v.field("tileLength", tileLength);
}

void LineRenderer::setPositionCount(int count) {
  positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
  size_t n = std::min(points.size(), positions.size());
  std::copy(points.begin(), points.begin() + static_cast<long>(n), positions.begin());
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return {transform()->position(), {}};
  Matrix4x4 m = useWorldSpace ? Matrix4x4::identity() : LocalToWorldMatrix(transform());
  // Starting from the first point, not an empty box, keeps the world origin out of the bounds of a
  // line that lies far from it.
  Bounds b{m.MultiplyPoint3x4(positions[0]), {}};
  for (const Vector3& p : positions) b.Encapsulate(m.MultiplyPoint3x4(p));
  float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.extents += Vector3::one() * pad;
  return b;
}

int LineRenderer::drawCount() const { return positions.size() >= 2 && sharedMaterial() ? 1 : 0; }

void LineRenderer::ReadSource(const DrawContext& context, StripSource& source) const {
  // assign reuses the vector's storage, so a snapshot taken for each draw need not allocate once
  // the buffers have grown.
  source.positions.assign(positions.begin(), positions.end());
  source.toWorld = useWorldSpace ? Matrix4x4::identity() : LocalToWorldMatrix(transform());
  source.startWidth = startWidth;
  source.endWidth = endWidth;
  source.widthMultiplier = widthMultiplier;
  source.startColor = startColor;
  source.endColor = endColor;
  source.numCapVertices = numCapVertices;
  source.textureMode = textureMode;
  source.tileLength = tileLength;
  source.cameraPosition = context.cameraPosition();
  source.cameraForward = context.cameraForward();
  source.orthographic = context.camera().orthographic;
}

void LineRenderer::BuildStrip(const DrawContext& context) {
  strip_.Clear();
  points_.clear();
  const Matrix4x4& m = built_.toWorld;
  for (const Vector3& p : positions) {
    Vector3 w = m.MultiplyPoint3x4(p);
    // Points within 1e-6 units of the last kept one are dropped, since a segment without length
    // has no side direction. points_ can therefore be shorter than positions.
    if (points_.empty() || (w - points_.back()).sqrMagnitude() > 1e-12f) points_.push_back(w);
  }
  const size_t n = points_.size();
  // The strip stays empty here, and Draw then submits nothing.
  if (n < 2) return;
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += Vector3::Distance(points_[i - 1], points_[i]);
  const bool tile = textureMode == "Tile";
  // The cross product of segment and view ray points across the line as the camera sees it.
  // Orthographic rays are parallel, so one direction serves them all; in perspective the ray
  // depends on the segment's start.
  auto sideOf = [&](Vector3 a, Vector3 b) {
    Vector3 view = context.camera().orthographic ? context.cameraForward()
                                                 : (a - context.cameraPosition()).normalized();
    return Vector3::Cross(b - a, view).normalized();
  };
  float travelled = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) travelled += Vector3::Distance(points_[i - 1], points_[i]);
    float share = total > 0 ? travelled / total : 0;
    float width = Mathf::LerpUnclamped(startWidth, endWidth, share) * widthMultiplier;
    // The end points have one segment each and use its side for both directions, so the line ends
    // square there.
    Vector3 before = i > 0 ? sideOf(points_[i - 1], points_[i]) : sideOf(points_[0], points_[1]);
    Vector3 after = i + 1 < n ? sideOf(points_[i], points_[i + 1]) : before;
    Vector3 miter = (before + after).normalized();
    // A unit vector passes this test; it catches a sum that cancelled out because the line folds
    // straight back on itself.
    if (miter.sqrMagnitude() < 0.5f) miter = after;
    // The mitre is longer than half the width so that the edges stay parallel through a bend. At a
    // right angle the dot product is 0.707, so width 0.1 gives 0.05 / 0.707 = 0.071; the limit
    // stops it at 0.05 / 0.35 = 0.143.
    float reach = width * 0.5f / std::max(Vector3::Dot(miter, after), kMinMiter);
    Color c = Color::Lerp(startColor, endColor, share);
    // With width 0.1 and tileLength 2, u grows by 1 every 0.2 units. The lower bound avoids
    // dividing by zero where the line tapers to nothing.
    float u = tile ? travelled / std::max(width * tileLength, 1e-4f) : share;
    // Point i owns vertices 2i (v = 1) and 2i + 1 (v = 0); the indices below and AddCaps count on
    // this order.
    strip_.positions.push_back(points_[i] + miter * reach);
    strip_.positions.push_back(points_[i] - miter * reach);
    strip_.uv.push_back({u, 1});
    strip_.uv.push_back({u, 0});
    strip_.colors.insert(strip_.colors.end(), {c, c});
    if (i > 0) {
      int a = static_cast<int>(2 * i - 2);
      // For i = 1 this gives triangles 0, 2, 3 and 0, 3, 1.
      strip_.indices.insert(strip_.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
  }
  // Caps come before the normals and the topology, because both must cover the cap vertices too.
  if (numCapVertices > 0) AddCaps();
  strip_.normals.assign(strip_.positions.size(), -context.cameraForward());
  topology_.Build(strip_.positions.data(), strip_.positions.size(), strip_.indices.data(),
                  strip_.indices.size());
}

// Round caps: half discs around each end, in the strip's own plane.
void LineRenderer::AddCaps() {
  const size_t n = points_.size();
  std::vector<Vector3>& strip = strip_.positions;
  std::vector<Vector2>& uv = strip_.uv;
  std::vector<Color>& colors = strip_.colors;
  for (int end = 0; end < 2; ++end) {
    size_t i = end == 0 ? 0 : n - 1;
    Vector3 center = points_[i];
    Vector3 side = (strip[2 * i] - strip[2 * i + 1]) * 0.5f;
    // Scaled to the length of side, so that the cap is a half circle and not a half ellipse.
    Vector3 along =
        (end == 0 ? points_[0] - points_[1] : points_[n - 1] - points_[n - 2]).normalized() *
        side.magnitude();
    int hub = static_cast<int>(strip.size());
    strip.push_back(center);
    uv.push_back({uv[2 * i].x, 0.5f});
    colors.push_back(colors[2 * i]);
    int steps = numCapVertices + 1;
    int prev = static_cast<int>(2 * i);
    // The fan starts at the strip's own vertex 2i and ends at 2i + 1, so it shares the line's
    // corners. With numCapVertices = 3 there are four steps: new rim points at 45, 90 and 135
    // degrees, and four triangles around the hub.
    for (int k = 1; k <= steps; ++k) {
      float a = Mathf::PI * k / steps;
      int idx;
      if (k == steps) {
        idx = static_cast<int>(2 * i + 1);
      } else {
        idx = static_cast<int>(strip.size());
        strip.push_back(center + side * std::cos(a) + along * std::sin(a));
        uv.push_back({uv[2 * i].x, 0.5f + 0.5f * std::cos(a)});
        colors.push_back(colors[2 * i]);
      }
      strip_.indices.insert(strip_.indices.end(), {hub, prev, idx});
      prev = idx;
    }
  }
}

void LineRenderer::Draw(DrawContext& context, int) {
  const MaterialPtr& material = materials[0];
  if (!material) return;
  ReadSource(context, next_);
  if (!hasStrip_ || !(next_ == built_)) {
    // Swapping also hands the old snapshot's storage to next_ for the following draw.
    std::swap(built_, next_);
    BuildStrip(context);
    hasStrip_ = true;
  }
  if (strip_.indices.empty()) return;
  Geometry g = strip_.geometry();
  g.neighbours = topology_.neighbours().data();
  context.Submit(g, *material, Matrix4x4::identity());
}

}  // namespace engine
