#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kWrap = 0.25f;              // soft wrap-around of the diffuse term
constexpr float kWorldCurveScale = 0.001f;  // bend per squared unit beyond the curve start

Uint8 ToByte(float v) {
  v = v <= 0 ? 0 : v >= 1 ? 1 : v;
  return static_cast<Uint8>(v * 255.f + 0.5f);
}

bool IsLit(Shader::Kind k) {
  return k == Shader::Kind::Lit || k == Shader::Kind::GradientLit || k == Shader::Kind::Environment;
}

DrawContext::Shaded Mix(const DrawContext::Shaded& a, const DrawContext::Shaded& b, float s) {
  auto l = [s](float x, float y) { return x + (y - x) * s; };
  return {l(a.x, b.x),   l(a.y, b.y),   l(a.depth, b.depth), l(a.r, b.r), l(a.g, b.g),
          l(a.b, b.b),   l(a.a, b.a),   l(a.u, b.u),         l(a.v, b.v), l(a.hr, b.hr),
          l(a.hg, b.hg), l(a.hb, b.hb), l(a.t, b.t),         false};
}

SDL_Vertex ToVertex(const DrawContext::Shaded& s) {
  return {{s.x, s.y}, {ToByte(s.r), ToByte(s.g), ToByte(s.b), ToByte(s.a)}, {s.u, s.v}};
}

}  // namespace

DrawContext::DrawContext(const Camera& camera, int width, int height, const LightSetup& light,
                         DrawList& out)
    : camera_(camera),
      width_(width),
      height_(height),
      light_(light),
      out_(out),
      viewProjection_(camera.viewProjectionMatrix()),
      cameraPosition_(camera.transform()->position()),
      forward_(camera.transform()->forward()),
      up_(camera.transform()->up()),
      right_(camera.transform()->right()),
      orthographic_(camera.orthographic),
      near_(camera.nearClipPlane) {}

float DrawContext::ViewDepth(Vector3 world) const {
  return Vector3::Dot(world - cameraPosition_, forward_);
}

bool DrawContext::Project(Vector3 world, float& x, float& y) const {
  Vector4 clip = viewProjection_ * Vector4(world.x, world.y, world.z, 1);
  if (ViewDepth(world) < near_ || clip.w == 0) return false;
  x = (clip.x / clip.w + 1.f) * 0.5f * width_;
  y = (1.f - (clip.y / clip.w + 1.f) * 0.5f) * height_;
  return true;
}

void DrawContext::ShadeVertices(const Geometry& g, const Material& m, const Matrix4x4& toWorld,
                                Color tint) {
  const Shader::Info& shader = Shader::Find(m.shader());
  const bool lit = IsLit(shader.kind);
  const bool gradient =
      shader.kind == Shader::Kind::Gradient || shader.kind == Shader::Kind::GradientLit;
  const Color base = m.GetColor("_Color") * tint;
  const Color top = m.GetColor("_Color2") * tint;
  const float gloss = m.GetFloat("_Glossiness");
  const float shininess = std::max(m.GetFloat("_Shininess", 24.f), 1.f);
  const float rimStrength = m.GetFloat("_RimStrength");
  const Color rimColor = m.GetColor("_RimColor");
  highlights_ = lit && (gloss > 0 || rimStrength > 0);
  const float specCutoff = gloss > 0 ? std::pow(1.f / (512.f * gloss), 1.f / shininess) : 2.f;
  const Vector2 scale = m.GetTextureScale("_MainTex");
  const Vector2 offset = m.GetTextureOffset("_MainTex");
  const bool rotated = m.HasProperty("_TextureRotation");
  const Matrix4x4 uvRotation = m.GetMatrix("_TextureRotation");
  const bool curved = shader.kind == Shader::Kind::Environment;
  const float curveStart = Shader::GetGlobalFloat("_G_WorldCurveStart", 60.f);
  const float curveStrength = Shader::GetGlobalFloat("_G_WorldCurveStrength", 0.f);
  const Matrix4x4 normalMatrix = toWorld.inverse().transpose();
  const Vector3 toLight = -light_.direction;
  const float minY = g.localBounds.min().y;
  const float invHeight = g.localBounds.extents.y > 0 ? 0.5f / g.localBounds.extents.y : 0.f;

  shaded_.resize(g.vertexCount);
  for (size_t i = 0; i < g.vertexCount; ++i) {
    Shaded& s = shaded_[i];
    Vector3 local = g.positions[i];
    Vector3 world = toWorld.MultiplyPoint3x4(local);
    s.depth = ViewDepth(world);
    if (curved && s.depth > curveStart)
      world.y -= curveStrength * kWorldCurveScale * (s.depth - curveStart) * (s.depth - curveStart);
    s.behind = !Project(world, s.x, s.y);
    s.t = std::clamp((local.y - minY) * invHeight, 0.f, 1.f);

    Color albedo = gradient ? Color::Lerp(base, top, s.t) : base;
    if (g.colors) albedo = albedo * g.colors[i];
    s.hr = s.hg = s.hb = 0;
    if (lit) {
      Vector3 n = g.normals ? normalMatrix.MultiplyVector(g.normals[i]).normalized() : -forward_;
      Vector3 view = orthographic_ ? -forward_ : (cameraPosition_ - world).normalized();
      float diffuse = std::max(0.f, (Vector3::Dot(n, toLight) + kWrap) / (1.f + kWrap));
      float k = light_.intensity * diffuse;
      s.r = albedo.r * (light_.ambient.r + light_.color.r * k);
      s.g = albedo.g * (light_.ambient.g + light_.color.g * k);
      s.b = albedo.b * (light_.ambient.b + light_.color.b * k);
      if (highlights_) {
        Vector3 half = (toLight + view).normalized();
        float facing = Vector3::Dot(n, half);
        // Below the cut-off the highlight would round to nothing: skip the power.
        float spec = facing > specCutoff ? gloss * std::pow(facing, shininess) : 0.f;
        float edge = 1.f - std::max(0.f, Vector3::Dot(n, view));
        float rim = rimStrength * edge * edge * edge;
        s.hr = spec * light_.color.r + rim * rimColor.r;
        s.hg = spec * light_.color.g + rim * rimColor.g;
        s.hb = spec * light_.color.b + rim * rimColor.b;
      }
    } else {
      s.r = albedo.r;
      s.g = albedo.g;
      s.b = albedo.b;
    }
    s.a = albedo.a;

    Vector2 uv = g.uv ? g.uv[i] : Vector2{};
    uv = {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y};
    if (rotated) {
      Vector3 r = uvRotation.MultiplyPoint3x4({uv.x, uv.y, 0});
      uv = {r.x, r.y};
    }
    s.u = uv.x;
    s.v = uv.y;
  }
}

void DrawContext::Submit(const Geometry& g, const Material& m, const Matrix4x4& toWorld, Color tint,
                         const Texture* texture) {
  if (g.vertexCount == 0 || g.indexCount < 3) return;
  ShadeVertices(g, m, toWorld, tint);
  Emit(g, m, texture);
}

void DrawContext::Emit(const Geometry& g, const Material& m, const Texture* texture) {
  const Shader::Info& shader = Shader::Find(m.shader());
  const bool cull = m.cull() == CullMode::Back;
  order_.clear();
  for (size_t i = 0; i + 2 < g.indexCount; i += 3) {
    const Shaded &a = shaded_[g.indices[i]], &b = shaded_[g.indices[i + 1]],
                 &c = shaded_[g.indices[i + 2]];
    if (a.behind || b.behind || c.behind) continue;
    // Pixels have y down, so a front face (clockwise as seen) has a positive signed area here.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0 || (cull && area < 0)) continue;
    order_.push_back(static_cast<int>(i));
  }
  if (order_.empty()) return;
  if (!g.convex) {
    triangleDepth_.resize(g.indexCount / 3 + 1);
    for (int i : order_)
      triangleDepth_[i / 3] = shaded_[g.indices[i]].depth + shaded_[g.indices[i + 1]].depth +
                              shaded_[g.indices[i + 2]].depth;
    // Ties keep the authored order, so the result is the same on every run.
    std::sort(order_.begin(), order_.end(), [this](int x, int y) {
      float dx = triangleDepth_[x / 3], dy = triangleDepth_[y / 3];
      return dx != dy ? dx > dy : x < y;
    });
  }

  TexturePtr mainTexture = m.mainTexture();
  const Texture* tex = texture ? texture : mainTexture.get();
  if (shader.kind == Shader::Kind::CanSilhouette) {
    EmitSplit(g, m, tex, std::clamp(m.GetFloat("_SilluetteRatio"), 0.f, 1.f));
    return;
  }
  // Shared vertices are appended once per draw.
  remap_.assign(g.vertexCount, -1);
  out_.SetState(tex, m.blend());
  auto index = [&](int local) {
    if (remap_[local] < 0) remap_[local] = out_.AddVertex(ToVertex(shaded_[local]));
    return remap_[local];
  };
  for (int i : order_)
    out_.AddTriangle(index(g.indices[i]), index(g.indices[i + 1]), index(g.indices[i + 2]));
  if (g.neighbours && m.blend() != BlendMode::Additive) EmitFringe(g, tex);
  if (!highlights_) return;
  remap_.assign(g.vertexCount, -1);
  out_.SetState(nullptr, BlendMode::Additive);
  constexpr float kVisible = 1.f / 255.f;
  auto glow = [&](int local) {
    if (remap_[local] < 0) {
      const Shaded& s = shaded_[local];
      remap_[local] =
          out_.AddVertex({{s.x, s.y}, {ToByte(s.hr), ToByte(s.hg), ToByte(s.hb), 255}, {0, 0}});
    }
    return remap_[local];
  };
  for (int i : order_) {
    const Shaded &a = shaded_[g.indices[i]], &b = shaded_[g.indices[i + 1]],
                 &c = shaded_[g.indices[i + 2]];
    float most = std::max({a.hr, a.hg, a.hb, b.hr, b.hg, b.hb, c.hr, c.hg, c.hb});
    if (most < kVisible) continue;
    out_.AddTriangle(glow(g.indices[i]), glow(g.indices[i + 1]), glow(g.indices[i + 2]));
  }
}

// A strip one pixel wide along every visible outline edge, fading from the edge's colour to
// nothing: the silhouette blends into what lies behind instead of stair-stepping.
void DrawContext::EmitFringe(const Geometry& g, const Texture* texture) {
  constexpr float kWidth = 1.f;
  visible_.assign(g.indexCount / 3 + 1, 0);
  for (int i : order_) visible_[i / 3] = 1;
  out_.SetState(texture, BlendMode::Alpha);
  for (int i : order_)
    for (int k = 0; k < 3; ++k) {
      int across = g.neighbours[i + k];
      if (across >= 0 && visible_[across]) continue;
      const Shaded& a = shaded_[g.indices[i + k]];
      const Shaded& b = shaded_[g.indices[i + (k + 1) % 3]];
      const Shaded& c = shaded_[g.indices[i + (k + 2) % 3]];
      float ex = b.x - a.x, ey = b.y - a.y;
      float length = std::sqrt(ex * ex + ey * ey);
      if (length < 1e-3f) continue;
      float nx = -ey / length * kWidth, ny = ex / length * kWidth;
      if ((c.x - a.x) * nx + (c.y - a.y) * ny > 0) {
        nx = -nx;
        ny = -ny;
      }
      SDL_Vertex inA = ToVertex(a), inB = ToVertex(b);
      SDL_Vertex outA = inA, outB = inB;
      outA.position = {a.x + nx, a.y + ny};
      outB.position = {b.x + nx, b.y + ny};
      outA.color.a = outB.color.a = 0;
      int ia = out_.AddVertex(inA), ib = out_.AddVertex(inB);
      int oa = out_.AddVertex(outA), ob = out_.AddVertex(outB);
      out_.AddTriangle(ia, ib, ob);
      out_.AddTriangle(ia, ob, oa);
    }
}

// Triangles cut at a share of the object's height: _Color below it, _Color2 above.
void DrawContext::EmitSplit(const Geometry& g, const Material& m, const Texture* texture,
                            float ratio) {
  const Color below = m.GetColor("_Color"), above = m.GetColor("_Color2");
  out_.SetState(texture, m.blend());
  auto emitPolygon = [&](const Shaded* poly, int n, Color tint) {
    int first = -1, prev = -1;
    for (int k = 0; k < n; ++k) {
      Shaded s = poly[k];
      s.r *= tint.r;
      s.g *= tint.g;
      s.b *= tint.b;
      s.a *= tint.a;
      int idx = out_.AddVertex(ToVertex(s));
      if (k == 0) first = idx;
      if (k >= 2) out_.AddTriangle(first, prev, idx);
      prev = idx;
    }
  };
  for (int i : order_) {
    const Shaded tri[3] = {shaded_[g.indices[i]], shaded_[g.indices[i + 1]],
                           shaded_[g.indices[i + 2]]};
    Shaded low[4], high[4];
    int nl = 0, nh = 0;
    for (int k = 0; k < 3; ++k) {
      const Shaded &p = tri[k], &q = tri[(k + 1) % 3];
      bool pBelow = p.t < ratio, qBelow = q.t < ratio;
      if (pBelow)
        low[nl++] = p;
      else
        high[nh++] = p;
      if (pBelow != qBelow) {
        Shaded cut = Mix(p, q, (ratio - p.t) / (q.t - p.t));
        low[nl++] = cut;
        high[nh++] = cut;
      }
    }
    emitPolygon(low, nl, below);
    emitPolygon(high, nh, above);
  }
}

}  // namespace engine
