/*
 * Draws meshes on the CPU: it projects vertices to pixels, lights them and appends coloured 2D
 * triangles to a DrawList. Submit runs the steps in a fixed order, since each reads what earlier
 * ones left in the shared scratch buffers: placed vertices, then the list of visible triangles,
 * then colours for their corners, then output. Material values are read into a cached Surface
 * first, so the per-vertex loops make no property lookups. Emit chooses between the two-colour
 * split and the ordinary path with its soft edges and additive highlights.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kWrap = 0.25f;              // soft wrap-around of the diffuse term
constexpr float kWorldCurveScale = 0.001f;  // bend per squared unit beyond the curve start

// Clamps first, then rounds to the nearest step: 0.5 becomes 127.5 and so 128.
Uint8 ToByte(float v) {
  v = v <= 0 ? 0 : v >= 1 ? 1 : v;
  return static_cast<Uint8>(std::lround(v * 255.f));
}

bool IsLit(Shader::Kind k) {
  return k == Shader::Kind::Lit || k == Shader::Kind::GradientLit || k == Shader::Kind::Environment;
}

// Rotation and uniform scale only: the matrix itself then turns normals the way its inverse
// transpose would, up to a length the shading normalizes away.
bool KeepsAngles(const Matrix4x4& m) {
  constexpr float kTolerance = 1e-5f;
  const Vector3 x{m.m[0][0], m.m[1][0], m.m[2][0]}, y{m.m[0][1], m.m[1][1], m.m[2][1]},
      z{m.m[0][2], m.m[1][2], m.m[2][2]};
  const float xx = x.sqrMagnitude(), yy = y.sqrMagnitude(), zz = z.sqrMagnitude();
  // The tolerance grows with the longest axis, so the test is relative: a uniform scale of 100
  // passes just as one of 0.01 does.
  const float tolerance = kTolerance * std::max({xx, yy, zz});
  return std::fabs(xx - yy) <= tolerance && std::fabs(xx - zz) <= tolerance &&
         std::fabs(Vector3::Dot(x, y)) <= tolerance && std::fabs(Vector3::Dot(x, z)) <= tolerance &&
         std::fabs(Vector3::Dot(y, z)) <= tolerance;
}

// The matrix products of the per-vertex path, written out so they inline.
Vector3 Point(const Matrix4x4& t, Vector3 p) {
  const auto& m = t.m;
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, since moving an object must not change its normals.
Vector3 Direction(const Matrix4x4& t, Vector3 v) {
  const auto& m = t.m;
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

DrawContext::Shaded Mix(const DrawContext::Shaded& a, const DrawContext::Shaded& b, float s) {
  auto l = [s](float x, float y) { return x + (y - x) * s; };
  // The values are listed in the order of Shaded's fields; a field added or moved there has to be
  // matched here.
  return {l(a.x, b.x),   l(a.y, b.y),   l(a.depth, b.depth), l(a.r, b.r), l(a.g, b.g),
          l(a.b, b.b),   l(a.a, b.a),   l(a.u, b.u),         l(a.v, b.v), l(a.hr, b.hr),
          l(a.hg, b.hg), l(a.hb, b.hb), l(a.t, b.t),         false};
}

SDL_Vertex ToVertex(const DrawContext::Shaded& s) {
  return {{s.x, s.y}, {ToByte(s.r), ToByte(s.g), ToByte(s.b), ToByte(s.a)}, {s.u, s.v}};
}

}  // namespace

// The camera's matrix, axes and near plane and the curve settings are read once here, so later
// changes to them do not reach this context. With no globals set, the curve strength is 0 and
// nothing bends.
DrawContext::DrawContext(const Camera& camera, int width, int height, const LightSetup& light,
                         DrawList& out, Scratch& scratch)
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
      near_(camera.nearClipPlane),
      curveStart_(Shader::GetGlobalFloat("_G_WorldCurveStart", 60.f)),
      curveStrength_(Shader::GetGlobalFloat("_G_WorldCurveStrength", 0.f)),
      scratch_(scratch) {}

// An entry is reused while the material's id and version both match; a changed material overwrites
// its old entry, so each id has at most one. Use the returned reference before the next call,
// which may overwrite the entry or grow the list.
const DrawContext::Surface& DrawContext::SurfaceOf(const Material& m) {
  for (const Surface& known : surfaces_)
    if (known.material == m.id() && known.version == m.version()) return known;
  Surface s;
  s.material = m.id();
  s.version = m.version();
  s.kind = Shader::Find(m.shader()).kind;
  s.blend = m.blend();
  s.cull = m.cull() == CullMode::Back;
  s.lit = IsLit(s.kind);
  s.gradient = s.kind == Shader::Kind::Gradient || s.kind == Shader::Kind::GradientLit;
  s.curved = s.kind == Shader::Kind::Environment;
  s.base = m.GetColor("_Color");
  s.top = m.GetColor("_Color2");
  s.gloss = m.GetFloat("_Glossiness");
  // At least 1, because the cut-off below divides by it.
  s.shininess = std::max(m.GetFloat("_Shininess", 24.f), 1.f);
  s.rimStrength = m.GetFloat("_RimStrength");
  s.rimColor = m.GetColor("_RimColor");
  // Solves gloss * x^shininess = 1/512, about half a colour step. Gloss 0.5 and shininess 24 give
  // (1/256)^(1/24), about 0.79. Without gloss the value 2 lies beyond the dot product of two unit
  // vectors, so the highlight is skipped every time.
  s.specCutoff = s.gloss > 0 ? std::pow(1.f / (512.f * s.gloss), 1.f / s.shininess) : 2.f;
  s.splitRatio = std::clamp(m.GetFloat("_SilluetteRatio"), 0.f, 1.f);
  s.uvScale = m.GetTextureScale("_MainTex");
  s.uvOffset = m.GetTextureOffset("_MainTex");
  s.rotated = m.HasProperty("_TextureRotation");
  s.uvRotation = m.GetMatrix("_TextureRotation");
  // The material holds its texture for as long as this version of it lives.
  s.mainTexture = m.mainTexture().get();
  auto stale = std::find_if(surfaces_.begin(), surfaces_.end(),
                            [&](const Surface& known) { return known.material == s.material; });
  if (stale != surfaces_.end()) return *stale = s;
  surfaces_.push_back(s);
  return surfaces_.back();
}

// All lists are emptied together: geometry() takes a non-empty normals, uv or colours list to have
// one entry per position, so leftovers would be paired with the wrong vertices.
void GeometryBuffers::Clear() {
  positions.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  indices.clear();
}

// The result only points into these buffers, so it must be used before they change or go away.
// Empty optional lists become null, for which ShadeVertices has fallbacks.
Geometry GeometryBuffers::geometry() const {
  Geometry g;
  g.positions = positions.data();
  g.normals = normals.empty() ? nullptr : normals.data();
  g.uv = uv.empty() ? nullptr : uv.data();
  g.colors = colors.empty() ? nullptr : colors.data();
  g.vertexCount = positions.size();
  g.indices = indices.data();
  g.indexCount = indices.size();
  // The box is just the first point, not the true extent. Its height of zero makes PlaceVertices
  // give each vertex t = 0, so a gradient shows its base colour throughout.
  if (!positions.empty()) g.localBounds = {positions[0], {}};
  // Marked convex so that FindVisibleTriangles skips sorting and the triangles are drawn in index
  // order.
  g.convex = true;
  return g;
}

float DrawContext::ViewDepth(Vector3 world) const {
  // Measured along the view direction, not straight to the vertex, so points on a plane parallel
  // to the screen share one depth.
  return Vector3::Dot(world - cameraPosition_, forward_);
}

void DrawContext::PlaceVertices(const Geometry& g, const Surface& m, const Matrix4x4& toWorld) {
  const float minY = g.localBounds.min().y;
  // This is one over the full height, as extents are half sizes: an extent of 2 gives 0.25, and a
  // vertex 3 above the bottom gets t = 0.75. A flat mesh gets 0 instead of a division by zero.
  const float invHeight = g.localBounds.extents.y > 0 ? 0.5f / g.localBounds.extents.y : 0.f;
  const auto& vp = viewProjection_.m;
  const float halfWidth = 0.5f * static_cast<float>(width_);

  scratch_.shaded.resize(g.vertexCount);
  scratch_.world.resize(g.vertexCount);
  for (size_t i = 0; i < g.vertexCount; ++i) {
    Shaded& s = scratch_.shaded[i];
    const Vector3 local = g.positions[i];
    Vector3 world = Point(toWorld, local);
    s.depth = ViewDepth(world);
    float depth = s.depth;
    if (m.curved && s.depth > curveStart_) {
      // The drop grows with the square of the distance past the start: with start 60 and strength
      // 1, a vertex at depth 160 sinks by 100 * 100 * 0.001 = 10 units. s.depth keeps the unbent
      // value for sorting, while the near test uses the bent one.
      world.y -=
          curveStrength_ * kWorldCurveScale * (s.depth - curveStart_) * (s.depth - curveStart_);
      depth = ViewDepth(world);
    }
    scratch_.world[i] = world;
    const float clipW = vp[3][0] * world.x + vp[3][1] * world.y + vp[3][2] * world.z + vp[3][3];
    // x and y are not written for such a vertex and may still hold values from an earlier draw.
    // FindVisibleTriangles checks this flag before it reads them.
    s.behind = depth < near_ || clipW == 0;
    if (!s.behind) {
      const float clipX = vp[0][0] * world.x + vp[0][1] * world.y + vp[0][2] * world.z + vp[0][3];
      const float clipY = vp[1][0] * world.x + vp[1][1] * world.y + vp[1][2] * world.z + vp[1][3];
      // Maps -1..1 to pixels and flips y, because the output has y down: at width 540 a clip ratio
      // of 0 lands at x = 270, and a y ratio of 1 lands on the top row.
      s.x = (clipX / clipW + 1.f) * halfWidth;
      s.y = (1.f - (clipY / clipW + 1.f) * 0.5f) * static_cast<float>(height_);
    }
    s.t = std::clamp((local.y - minY) * invHeight, 0.f, 1.f);
  }
}

// Needs scratch_.order and scratch_.world from the earlier steps. It also sets highlights_, which
// Emit reads to decide on the additive pass.
void DrawContext::ShadeVertices(const Geometry& g, const Surface& m, const Matrix4x4& toWorld,
                                Color tint) {
  const bool lit = m.lit;
  const bool gradient = m.gradient;
  const bool silhouette = m.kind == Shader::Kind::CanSilhouette;
  const Color base = m.base * tint;
  const Color top = m.top * tint;
  const float gloss = m.gloss, shininess = m.shininess, specCutoff = m.specCutoff;
  const float rimStrength = m.rimStrength;
  const Color rimColor = m.rimColor;
  highlights_ = lit && (gloss > 0 || rimStrength > 0);
  const Vector2 scale = m.uvScale, offset = m.uvOffset;
  const Matrix4x4 normalMatrix =
      !lit || KeepsAngles(toWorld) ? toWorld : toWorld.inverse().transpose();
  const Vector3 toLight = -light_.direction;
  const Vector3 facingCamera = -forward_;

  // Only vertices of triangles that will be drawn are worth lighting.
  scratch_.shadedNow.assign(g.vertexCount, 0);
  for (int triangle : scratch_.order)
    for (int corner = 0; corner < 3; ++corner) {
      const int i = g.indices[triangle + corner];
      // A vertex shared by several triangles is lit only once.
      if (scratch_.shadedNow[i]) continue;
      scratch_.shadedNow[i] = 1;
      Shaded& s = scratch_.shaded[i];
      const Vector3 world = scratch_.world[i];
      // A silhouette's two colours are laid on by the split, one on each side of it.
      Color albedo = gradient ? Color::Lerp(base, top, s.t) : silhouette ? tint : base;
      if (g.colors) albedo = albedo * g.colors[i];
      s.hr = s.hg = s.hb = 0;
      if (lit) {
        Vector3 n = g.normals ? Direction(normalMatrix, g.normals[i]).normalized() : facingCamera;
        // The wrap lets light reach a little past the edge of the lit side: a dot product of 1
        // gives 1, 0 gives 0.2, and -0.25 or less gives 0.
        float diffuse = std::max(0.f, (Vector3::Dot(n, toLight) + kWrap) / (1.f + kWrap));
        float k = light_.intensity * diffuse;
        s.r = albedo.r * (light_.ambient.r + light_.color.r * k);
        s.g = albedo.g * (light_.ambient.g + light_.color.g * k);
        s.b = albedo.b * (light_.ambient.b + light_.color.b * k);
        if (highlights_) {
          // Under an orthographic view the direction to the camera is the same for every vertex;
          // in perspective it depends on the position.
          Vector3 view = orthographic_ ? facingCamera : (cameraPosition_ - world).normalized();
          Vector3 half = (toLight + view).normalized();
          float facing = Vector3::Dot(n, half);
          // Below the cut-off the highlight would round to nothing: skip the power.
          float spec = facing > specCutoff ? gloss * std::pow(facing, shininess) : 0.f;
          float edge = 1.f - std::max(0.f, Vector3::Dot(n, view));
          // The cube keeps the rim close to the outline: a surface half turned away (edge 0.5)
          // gets only 0.125 of the strength.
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
      // Scale and offset come before the rotation, so the rotation matrix acts on coordinates that
      // are already tiled and shifted.
      uv = {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y};
      if (m.rotated) {
        Vector3 r = Point(m.uvRotation, {uv.x, uv.y, 0});
        uv = {r.x, r.y};
      }
      s.u = uv.x;
      s.v = uv.y;
    }
}

void DrawContext::Submit(const Geometry& g, const Material& m, const Matrix4x4& toWorld, Color tint,
                         const Texture* texture) {
  if (g.vertexCount == 0 || g.indexCount < 3) return;
  const Surface& surface = SurfaceOf(m);
  PlaceVertices(g, surface, toWorld);
  // With no triangle left, the draw ends before any lighting and adds nothing to the output.
  if (!FindVisibleTriangles(g, surface)) return;
  ShadeVertices(g, surface, toWorld, tint);
  Emit(g, surface, texture);
}

bool DrawContext::FindVisibleTriangles(const Geometry& g, const Surface& m) {
  scratch_.order.clear();
  for (size_t i = 0; i + 2 < g.indexCount; i += 3) {
    const Shaded &a = scratch_.shaded[g.indices[i]], &b = scratch_.shaded[g.indices[i + 1]],
                 &c = scratch_.shaded[g.indices[i + 2]];
    // A triangle with even one corner behind the near plane is dropped whole; it is not cut at the
    // plane.
    if (a.behind || b.behind || c.behind) continue;
    // Pixels have y down, so a front face (clockwise as seen) has a positive signed area here.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Corners (0,0), (10,0), (0,10) give +100 and stay; swapping the last two gives -100, which is
    // dropped only when back faces are culled. Zero area is dropped either way, as there is
    // nothing to fill.
    if (area == 0 || (m.cull && area < 0)) continue;
    scratch_.order.push_back(static_cast<int>(i));
  }
  if (scratch_.order.empty()) return false;
  // There is no depth test in this path, so a mesh that can overlap itself is drawn from far to
  // near. The sum of three depths orders triangles just as their average would.
  if (!g.convex) {
    scratch_.sorted.clear();
    for (int i : scratch_.order)
      scratch_.sorted.push_back({scratch_.shaded[g.indices[i]].depth +
                                     scratch_.shaded[g.indices[i + 1]].depth +
                                     scratch_.shaded[g.indices[i + 2]].depth,
                                 i});
    // Ties keep the authored order, so the result is the same on every run.
    std::sort(scratch_.sorted.begin(), scratch_.sorted.end(),
              [](const Ordered& x, const Ordered& y) {
                return x.depth != y.depth ? x.depth > y.depth : x.index < y.index;
              });
    // Written back so that shading and all later passes follow the sorted order.
    for (size_t k = 0; k < scratch_.sorted.size(); ++k)
      scratch_.order[k] = scratch_.sorted[k].index;
  }
  return true;
}

void DrawContext::Emit(const Geometry& g, const Surface& m, const Texture* texture) {
  const Texture* tex = texture ? texture : m.mainTexture;
  // Silhouettes end here and get neither the soft edge nor the highlight pass.
  if (m.kind == Shader::Kind::CanSilhouette) {
    EmitSplit(g, m, tex);
    return;
  }
  // Shared vertices are appended once per draw.
  scratch_.remap.assign(g.vertexCount, -1);
  out_.SetState(tex, m.blend);
  auto index = [&](int local) {
    if (scratch_.remap[local] < 0)
      scratch_.remap[local] = out_.AddVertex(ToVertex(scratch_.shaded[local]));
    return scratch_.remap[local];
  };
  for (int i : scratch_.order)
    out_.AddTriangle(index(g.indices[i]), index(g.indices[i + 1]), index(g.indices[i + 2]));
  // This has to come before remap is reset below, because EmitFringe looks up the output vertices
  // of the edges there.
  if (g.neighbours && m.blend != BlendMode::Additive) EmitFringe(g, tex);
  if (!highlights_) return;
  scratch_.remap.assign(g.vertexCount, -1);
  // Highlights are added on top without a texture, so a dark texture does not dim them. They need
  // vertices of their own because the colours differ.
  out_.SetState(nullptr, BlendMode::Additive);
  constexpr float kVisible = 1.f / 255.f;
  auto glow = [&](int local) {
    if (scratch_.remap[local] < 0) {
      const Shaded& s = scratch_.shaded[local];
      scratch_.remap[local] =
          out_.AddVertex({{s.x, s.y}, {ToByte(s.hr), ToByte(s.hg), ToByte(s.hb), 255}, {0, 0}});
    }
    return scratch_.remap[local];
  };
  for (int i : scratch_.order) {
    const Shaded &a = scratch_.shaded[g.indices[i]], &b = scratch_.shaded[g.indices[i + 1]],
                 &c = scratch_.shaded[g.indices[i + 2]];
    float most = std::max({a.hr, a.hg, a.hb, b.hr, b.hg, b.hb, c.hr, c.hg, c.hb});
    // Less than one colour step at all three corners would not show, so the triangle is left out.
    if (most < kVisible) continue;
    out_.AddTriangle(glow(g.indices[i]), glow(g.indices[i + 1]), glow(g.indices[i + 2]));
  }
}

// A strip one pixel wide along every visible outline edge, fading from the edge's colour to
// nothing: the silhouette blends into what lies behind instead of stair-stepping.
void DrawContext::EmitFringe(const Geometry& g, const Texture* texture) {
  constexpr float kWidth = 1.f;
  constexpr int kNext[3] = {1, 2, 0}, kOpposite[3] = {2, 0, 1};
  scratch_.visible.assign(g.indexCount / 3 + 1, 0);
  // order holds the position of a triangle's first index, so dividing by 3 gives the triangle
  // number that neighbours refers to.
  for (int i : scratch_.order) scratch_.visible[i / 3] = 1;
  out_.SetState(texture, BlendMode::Alpha);
  for (int i : scratch_.order)
    for (int k = 0; k < 3; ++k) {
      int across = g.neighbours[i + k];
      // An edge shared with another drawn triangle is inside the shape. An edge is an outline if
      // it has no neighbour or the neighbour was dropped.
      if (across >= 0 && scratch_.visible[across]) continue;
      const int localA = g.indices[i + k], localB = g.indices[i + kNext[k]];
      const Shaded& a = scratch_.shaded[localA];
      const Shaded& b = scratch_.shaded[localB];
      const Shaded& c = scratch_.shaded[g.indices[i + kOpposite[k]]];
      float ex = b.x - a.x, ey = b.y - a.y;
      float length = std::sqrt(ex * ex + ey * ey);
      // Such a short edge has no dependable direction, and dividing by its length could blow up.
      if (length < 1e-3f) continue;
      float nx = -ey / length * kWidth, ny = ex / length * kWidth;
      // If the normal points towards the third corner it is turned round, so the strip lies
      // outside whichever way the triangle winds. For (0,0), (10,0) with third corner (0,10), the
      // normal (0,1) becomes (0,-1).
      if ((c.x - a.x) * nx + (c.y - a.y) * ny > 0) {
        nx = -nx;
        ny = -ny;
      }
      // The inner edge is the triangle's own: its vertices are already in the list.
      const int ia = scratch_.remap[localA], ib = scratch_.remap[localB];
      // These are copies, so they stay valid when AddVertex grows the list. They keep the edge's
      // colour and texture coordinates; only position and alpha change.
      SDL_Vertex outA = out_.vertices()[ia], outB = out_.vertices()[ib];
      outA.position = {a.x + nx, a.y + ny};
      outB.position = {b.x + nx, b.y + ny};
      outA.color.a = outB.color.a = 0;
      int oa = out_.AddVertex(outA), ob = out_.AddVertex(outB);
      out_.AddTriangle(ia, ib, ob);
      out_.AddTriangle(ia, ob, oa);
    }
}

// Triangles cut at a share of the object's height: _Color below it, _Color2 above.
void DrawContext::EmitSplit(const Geometry& g, const Surface& m, const Texture* texture) {
  const float ratio = m.splitRatio;
  const Color below = m.base, above = m.top;
  out_.SetState(texture, m.blend);
  // Draws the polygon as a fan from its first vertex: four corners give triangles 0-1-2 and 0-2-3,
  // and an empty side gives none. ShadeVertices left only the draw's tint in the colours, so the
  // material colour is multiplied in here.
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
  for (int i : scratch_.order) {
    const Shaded tri[3] = {scratch_.shaded[g.indices[i]], scratch_.shaded[g.indices[i + 1]],
                           scratch_.shaded[g.indices[i + 2]]};
    // A straight cut through a triangle leaves at most four corners on one side. With ratio 0.5
    // and heights 0.2, 0.8, 0.9, low gets three corners and high gets four.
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
        // The two ends lie on opposite sides of the ratio, so the divisor cannot be zero. From 0.2
        // to 0.8 with ratio 0.5 the cut falls at 0.3 / 0.6, half way. Both parts receive the same
        // point, so they meet without a gap.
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
