#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/ComponentRegistry.h"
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
  Bounds b{m.MultiplyPoint3x4(positions[0]), {}};
  for (const Vector3& p : positions) b.Encapsulate(m.MultiplyPoint3x4(p));
  float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.extents += Vector3::one() * pad;
  return b;
}

int LineRenderer::drawCount() const { return positions.size() >= 2 && sharedMaterial() ? 1 : 0; }

void LineRenderer::BuildStrip(const DrawContext& context) {
  strip_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  indices_.clear();
  points_.clear();
  Matrix4x4 m = useWorldSpace ? Matrix4x4::identity() : LocalToWorldMatrix(transform());
  for (const Vector3& p : positions) {
    Vector3 w = m.MultiplyPoint3x4(p);
    if (points_.empty() || (w - points_.back()).sqrMagnitude() > 1e-12f) points_.push_back(w);
  }
  const size_t n = points_.size();
  if (n < 2) return;
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += Vector3::Distance(points_[i - 1], points_[i]);
  const bool tile = textureMode == "Tile";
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
    Vector3 before = i > 0 ? sideOf(points_[i - 1], points_[i]) : sideOf(points_[0], points_[1]);
    Vector3 after = i + 1 < n ? sideOf(points_[i], points_[i + 1]) : before;
    Vector3 miter = (before + after).normalized();
    if (miter.sqrMagnitude() < 0.5f) miter = after;
    float reach = width * 0.5f / std::max(Vector3::Dot(miter, after), kMinMiter);
    Color c = Color::Lerp(startColor, endColor, share);
    float u = tile ? travelled / std::max(width * tileLength, 1e-4f) : share;
    strip_.push_back(points_[i] + miter * reach);
    strip_.push_back(points_[i] - miter * reach);
    uv_.push_back({u, 1});
    uv_.push_back({u, 0});
    colors_.insert(colors_.end(), {c, c});
    if (i > 0) {
      int a = static_cast<int>(2 * i - 2);
      indices_.insert(indices_.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
  }
  if (numCapVertices <= 0) return;
  // Round caps: half discs around each end, in the strip's own plane.
  for (int end = 0; end < 2; ++end) {
    size_t i = end == 0 ? 0 : n - 1;
    Vector3 center = points_[i];
    Vector3 side = (strip_[2 * i] - strip_[2 * i + 1]) * 0.5f;
    Vector3 along =
        (end == 0 ? points_[0] - points_[1] : points_[n - 1] - points_[n - 2]).normalized() *
        side.magnitude();
    int hub = static_cast<int>(strip_.size());
    strip_.push_back(center);
    uv_.push_back({uv_[2 * i].x, 0.5f});
    colors_.push_back(colors_[2 * i]);
    int steps = numCapVertices + 1;
    int prev = static_cast<int>(2 * i);
    for (int k = 1; k <= steps; ++k) {
      float a = Mathf::PI * k / steps;
      int idx;
      if (k == steps) {
        idx = static_cast<int>(2 * i + 1);
      } else {
        idx = static_cast<int>(strip_.size());
        strip_.push_back(center + side * std::cos(a) + along * std::sin(a));
        uv_.push_back({uv_[2 * i].x, 0.5f + 0.5f * std::cos(a)});
        colors_.push_back(colors_[2 * i]);
      }
      indices_.insert(indices_.end(), {hub, prev, idx});
      prev = idx;
    }
  }
}

void LineRenderer::Draw(DrawContext& context, int) {
  const MaterialPtr& material = materials[0];
  if (!material) return;
  BuildStrip(context);
  if (indices_.empty()) return;
  normals_.assign(strip_.size(), -context.cameraForward());
  Geometry g;
  g.positions = strip_.data();
  g.normals = normals_.data();
  g.uv = uv_.data();
  g.colors = colors_.data();
  g.vertexCount = strip_.size();
  g.indices = indices_.data();
  g.indexCount = indices_.size();
  g.localBounds = {strip_[0], {}};
  g.convex = true;
  g.neighbours =
      topology_.Build(strip_.data(), strip_.size(), indices_.data(), indices_.size()).data();
  context.Submit(g, *material, Matrix4x4::identity());
}

}  // namespace engine
