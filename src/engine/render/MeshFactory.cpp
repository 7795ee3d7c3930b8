/*
 * Builds vertex, normal, uv and index arrays for basic solids. Sphere and Cylinder describe a
 * profile and hand it to Lathe, Torus gives a path to Sweep, and the others fill their arrays
 * directly. Lathe, Sweep and RoundedBox emit triangles without regard to winding and let
 * OrientToNormals settle it, so the normals must be complete before that call. Quad and Box rely
 * on an index order written to match their normals. Apply comes last, once the arrays are filled.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Angle of texture column u: 0.5 faces -z (the camera), u grows to the right.
void Around(float u, float& s, float& c) {
  // u = 0.5 gives a = 0 and (s, c) = (0, -1), which is -z; u = 0.75 gives a quarter turn and (1,
  // 0), which is +x.
  float a = (u - 0.5f) * 2.f * Mathf::PI;
  s = std::sin(a);
  c = -std::cos(a);
}

// Puts every triangle's winding in agreement with its vertex normals (clockwise from the front).
void OrientToNormals(Mesh& mesh) {
  for (auto& list : mesh.submeshes)
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      const Vector3& a = mesh.vertices[list[i]];
      Vector3 face = Vector3::Cross(mesh.vertices[list[i + 1]] - a, mesh.vertices[list[i + 2]] - a);
      // Just the sign of the dot product matters, so the sum needs no scaling. A zero-area
      // triangle gives 0 and stays as it is.
      Vector3 n = mesh.normals[list[i]] + mesh.normals[list[i + 1]] + mesh.normals[list[i + 2]];
      if (Vector3::Dot(face, n) < 0) std::swap(list[i + 1], list[i + 2]);
    }
}

// Grid coordinates along one axis of a rounded box: the two rounded bands and the flat middle.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
  std::vector<float> out;
  // With half 0.5, radius 0.1 and 3 segments the values run -0.5, -0.487, -0.45, -0.4, then 0.4,
  // 0.45, 0.487, 0.5. The second loop counts down to keep the list ascending.
  for (int k = 0; k <= segments; ++k)
    out.push_back(-half + radius * (1 - std::cos(k * Mathf::PI * 0.5f / segments)));
  for (int k = segments; k >= 0; --k)
    out.push_back(half - radius * (1 - std::cos(k * Mathf::PI * 0.5f / segments)));
  // A radius of 0 makes the values within a band equal; dropping adjacent repeats leaves -half and
  // half, with no zero-width cells between.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

MeshPtr MeshFactory::Lathe(const std::vector<ProfilePoint>& profile, int segments, bool convex) {
  auto mesh = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  // The extra column repeats the first position with u = 1, so the last step runs up to the
  // texture's edge instead of back to u = 0.
  const int columns = segments + 1;
  for (const ProfilePoint& p : profile) {
    // (s, c) has length 1, so the turned normal is as long as (nr, ny). A profile normal may have
    // any length except 0.
    float nlen = std::hypot(p.nr, p.ny);
    for (int j = 0; j < columns; ++j) {
      float u = static_cast<float>(j) / segments, s, c;
      Around(u, s, c);
      mesh->vertices.push_back({s * p.r, p.y, c * p.r});
      mesh->normals.push_back(Vector3{s * p.nr, p.ny, c * p.nr} / nlen);
      mesh->uv.push_back({u, p.v});
    }
  }
  auto& tris = mesh->triangles();
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint &a = profile[i], &b = profile[i + 1];
    // Joining the two rows would add a band of zero-area triangles.
    if (a.r == b.r && a.y == b.y) continue;  // a crease: same place, two normals
    for (int j = 0; j < segments; ++j) {
      // Row i starts at i * columns: with 32 segments, i = 1 and j = 0 give ll = 33 and ul = 66.
      int ll = static_cast<int>(i) * columns + j, ul = ll + columns;
      tris.insert(tris.end(), {ll, ul, ul + 1, ll, ul + 1, ll + 1});
    }
  }
  mesh->convex = convex;
  OrientToNormals(*mesh);
  mesh->Apply();
  return mesh;
}

// Sets a ring of sides + 1 vertices at segments + 1 points of the path; the last vertex of a ring
// repeats the first with its own uv. Both counts are divisors and must be at least 1; Torus raises
// them to 3.
MeshPtr MeshFactory::Sweep(const SweepPath& path, int segments, int sides, float radius) {
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / segments;
    Vector3 center, tangent;
    path(t, center, tangent);
    // The tangent turned a quarter clockwise in the xy plane. Together with -z it spans the tube's
    // cross-section, so n has unit length if the tangent does and has z = 0.
    Vector3 outward{tangent.y, -tangent.x, 0};
    for (int k = 0; k <= sides; ++k) {
      float s = static_cast<float>(k) / sides * 2.f * Mathf::PI;
      Vector3 n = outward * std::cos(s) + Vector3{0, 0, -1} * std::sin(s);
      mesh->vertices.push_back(center + n * radius);
      mesh->normals.push_back(n);
      mesh->uv.push_back({t, static_cast<float>(k) / sides});
    }
  }
  auto& tris = mesh->triangles();
  for (int i = 0; i < segments; ++i)
    for (int k = 0; k < sides; ++k) {
      int a = i * (sides + 1) + k, b = a + sides + 1;
      tris.insert(tris.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  OrientToNormals(*mesh);
  mesh->Apply();
  return mesh;
}

MeshPtr MeshFactory::Quad(Vector2 size) {
  auto mesh = std::make_shared<Mesh>();
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  mesh->vertices = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
  mesh->normals.assign(4, {0, 0, -1});
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->triangles() = {0, 1, 2, 0, 2, 3};
  mesh->convex = true;
  mesh->Apply();
  return mesh;
}

MeshPtr MeshFactory::Sphere(float radius, int segments, int rings) {
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    float phi = -Mathf::PI / 2 + Mathf::PI * i / rings;
    // The cosine of a rounded quarter turn is not exactly 0, so the poles are set by hand and a
    // whole pole row falls on one point.
    float c = i == 0 || i == rings ? 0.f : std::cos(phi);
    profile.push_back(
        {radius * c, radius * std::sin(phi), c, std::sin(phi), static_cast<float>(i) / rings});
  }
  return Lathe(profile, segments, true);
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
  float b = -height * 0.5f, t = height * 0.5f;
  // Six points make three bands: bottom cap, side, top cap. Rim points appear twice, with the
  // cap's normal and the side's, which keeps the edge sharp. v is constant across a cap.
  return Lathe({{0, b, 0, -1, 0},
                {radius, b, 0, -1, 0},
                {radius, b, 1, 0, 0},
                {radius, t, 1, 0, 1},
                {radius, t, 0, 1, 1},
                {0, t, 0, 1, 1}},
               segments, true);
}

MeshPtr MeshFactory::Box(Vector3 size) {
  auto mesh = std::make_shared<Mesh>();
  Vector3 h = size * 0.5f;
  struct Face {
    Vector3 n, r, u;
  };
  // In each row n must equal u x r, because the index order below depends on it: for the first,
  // (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  const Face faces[6] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                         {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const Face& f : faces) {
    Vector3 c = Vector3::Scale(f.n, h), r = Vector3::Scale(f.r, h), u = Vector3::Scale(f.u, h);
    int base = static_cast<int>(mesh->vertices.size());
    mesh->vertices.insert(mesh->vertices.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
    mesh->normals.insert(mesh->normals.end(), 4, f.n);
    mesh->uv.insert(mesh->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->triangles().insert(mesh->triangles().end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh->convex = true;
  mesh->Apply();
  return mesh;
}

MeshPtr MeshFactory::RoundedBox(Vector3 size, float radius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  Vector3 h = size * 0.5f;
  // A larger radius would turn inner negative, and std::clamp in place needs its lower bound to be
  // no greater than its upper one.
  radius = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
  segments = std::max(segments, 1);
  Vector3 inner = h - Vector3::one() * radius;
  std::vector<float> axis[3] = {RoundedAxis(h.x, radius, segments),
                                RoundedAxis(h.y, radius, segments),
                                RoundedAxis(h.z, radius, segments)};
  auto place = [&](Vector3 p) {
    // Pulls the grid point back to the inner box, then pushes it out by radius along the same
    // direction. For a unit box with radius 0.1, (0.5, 0.2, -0.5) has core (0.4, 0.2, -0.4) and
    // lands at about (0.471, 0.2, -0.471). The uv still comes from the unrounded point, here (1,
    // 0.7).
    Vector3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                 std::clamp(p.z, -inner.z, inner.z)};
    Vector3 n = (p - core).normalized();
    mesh->vertices.push_back(core + n * radius);
    mesh->normals.push_back(n);
    mesh->uv.push_back({(p.x + h.x) / size.x, (p.y + h.y) / size.y});
  };
  // Each face is a grid over two axes at the fixed third coordinate.
  for (int axisN = 0; axisN < 3; ++axisN)
    for (int sign = -1; sign <= 1; sign += 2) {
      int a1 = (axisN + 1) % 3, a2 = (axisN + 2) % 3;
      const auto &g1 = axis[a1], &g2 = axis[a2];
      int base = static_cast<int>(mesh->vertices.size());
      for (float c2 : g2)
        for (float c1 : g1) {
          float p[3];
          p[axisN] = sign * (axisN == 0 ? h.x : axisN == 1 ? h.y : h.z);
          p[a1] = c1;
          p[a2] = c2;
          place({p[0], p[1], p[2]});
        }
      int w = static_cast<int>(g1.size());
      for (int j = 0; j + 1 < static_cast<int>(g2.size()); ++j)
        for (int i = 0; i + 1 < w; ++i) {
          // Both signs use this index order, so one of two opposite faces winds backwards until
          // OrientToNormals flips it.
          int q = base + j * w + i;
          mesh->triangles().insert(mesh->triangles().end(),
                                   {q, q + w, q + w + 1, q, q + w + 1, q + 1});
        }
    }
  mesh->convex = true;
  OrientToNormals(*mesh);
  mesh->Apply();
  return mesh;
}

MeshPtr MeshFactory::Torus(float radius, float thickness, int segments, int sides) {
  // thickness is the full width of the tube: the defaults reach from 0.45 to 0.55 from the centre.
  return Sweep(
      [radius](float t, Vector3& p, Vector3& tangent) {
        float a = t * 2 * Mathf::PI;
        p = {radius * std::cos(a), radius * std::sin(a), 0};
        tangent = {-std::sin(a), std::cos(a), 0};
      },
      std::max(segments, 3), std::max(sides, 3), thickness * 0.5f);
}

}  // namespace engine
