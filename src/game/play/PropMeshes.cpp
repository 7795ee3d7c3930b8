/*
 * Builds the prop meshes from a few measurements. Cans are a profile turned around the y axis, the
 * crushed can displaces the vertices of such a can, the chain link sweeps a tube along a closed
 * path, and the bolt is put together triangle by triangle. The registrars expose the same builders
 * by shape name with a fallback for each parameter, so renaming a shape or parameter there breaks
 * the assets that ask for it.
 */
#include "game/play/PropMeshes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"

namespace game {
namespace {

// Points run from the bottom centre to the top centre as radius, height, normal and texture v.
// With r = 0.5 and h = 1 the straight wall spans y -0.41 to 0.41, and the rim peaks at 0.515. The
// first and last radius are 0, which closes both lids.
std::vector<engine::MeshFactory::ProfilePoint> CanProfile(float r, float h) {
  float b = -h * 0.5f, t = h * 0.5f;
  return {
      {0.f, b + 0.02f * h, 0, -1, 0.01f},         {0.84f * r, b + 0.02f * h, 0, -1, 0.01f},
      {0.9f * r, b, 0.4f, -0.9f, 0.03f},          {r, b + 0.09f * h, 1, -0.15f, 0.1f},
      {r, t - 0.09f * h, 1, 0.15f, 0.9f},         {0.88f * r, t, 0.5f, 0.85f, 0.95f},
      {0.9f * r, t + 0.015f * h, 0.3f, 1, 0.97f}, {0.84f * r, t + 0.005f * h, -0.2f, 1, 0.985f},
      {0.82f * r, t - 0.01f * h, 0, 1, 0.99f},    {0.f, t - 0.01f * h, 0, 1, 0.995f},
  };
}

// Mesh files and "builtin:" names reach these shapes through the mesh library.
const engine::MeshShapeRegistrar canShape("can", [](const engine::MeshShapeParams& p) {
  return PropMeshes::Can(p.number("radius", 0.5f), p.number("height", 1),
                         p.count("segments", 32, 3, 256));
});
const engine::MeshShapeRegistrar crushedCanShape(
    "crushedCan", [](const engine::MeshShapeParams& p) {
      return PropMeshes::CrushedCan(p.number("radius", 0.5f), p.number("height", 1),
                                    p.number("squash", 0.5f), p.number("tilt", 0.f),
                                    static_cast<uint32_t>(p.count("seed", 1, 0, 1 << 30)),
                                    p.count("segments", 24, 3, 256));
    });
const engine::MeshShapeRegistrar chainLinkShape("chainLink", [](const engine::MeshShapeParams& p) {
  return PropMeshes::ChainLink(p.number("length", 0.1f), p.number("width", 0.1f),
                               p.number("thickness", 0.03f), p.count("segments", 10, 2, 64),
                               p.count("sides", 8, 3, 64));
});

const engine::MeshShapeRegistrar boltShape("bolt", [](const engine::MeshShapeParams& p) {
  return PropMeshes::Bolt(p.number("size", 1), p.number("thickness", 0.2f));
});

// The energy icon's bolt, counter-clockwise, in two convex pieces that share the middle edge.
const engine::Vector2 kBolt[] = {{0.35f, 1},  {0.25f, 1},    {-0.6f, -0.1f}, {-0.05f, -0.1f},
                                 {-0.3f, -1}, {0.6f, 0.15f}, {0.05f, 0.15f}};
// Bolt fills each piece as a triangle fan from its first index, which relies on the piece being
// convex.
const std::vector<int> kBoltPieces[] = {{0, 1, 2, 3, 6}, {3, 4, 5, 6}};

}  // namespace

engine::MeshPtr PropMeshes::Can(float radius, float height, int segments) {
  return engine::MeshFactory::Lathe(CanProfile(radius, height), segments, false);
}

engine::MeshPtr PropMeshes::CrushedCan(float radius, float height, float squash, float tilt,
                                       uint32_t seed, int segments) {
  engine::MeshPtr mesh = Can(radius, height, segments);
  // Three dents at seeded places around the can; the body bulges where it was pressed.
  struct Dent {
    float angle, height, depth;
  } dents[3];
  uint32_t state = seed * 747796405u + 2891336453u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return ((state >> 8) & 0xffff) / 65535.f;
  };
  // Braced initialisers are evaluated left to right, so the draws are angle 0..2 pi, height
  // -0.4..0.4 and depth 0.12..0.28, in that order. Reordering them changes the look of every seed.
  for (Dent& d : dents)
    d = {next() * 2 * engine::Mathf::PI, next() * 0.8f - 0.4f, 0.12f + next() * 0.16f};
  float half = height * 0.5f;
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    engine::Vector3& p = mesh->vertices[i];
    // Texture u gives the angle, so u = 0 and u = 1 become -pi and pi. The terms below repeat
    // after a full turn, which keeps both sides of the seam together.
    float a = (mesh->uv[i].x - 0.5f) * 2 * engine::Mathf::PI;
    float yn = std::clamp(p.y / half, -1.f, 1.f);
    // The bulge is 12% at mid-height and fades to nothing at both ends.
    float scale = 1.f + 0.12f * (1.f - yn * yn);
    for (const Dent& d : dents) {
      // The remainder measures the short way round: a vertex at -0.1 and a dent at 6.2 are about
      // 0.017 apart, not 6.3.
      float da = std::remainder(a - d.angle, 2 * engine::Mathf::PI);
      float dy = yn - d.height;
      scale -= d.depth * std::exp(-(da * da) / 0.35f - (dy * dy) / 0.18f);
    }
    float fold = 0.05f * std::sin(a * 5.f + seed) * (1.f - yn * yn);
    p.x *= scale + fold;
    p.z *= scale + fold;
    // The tilt grows from nothing at the bottom to its full amount at the top, so the base stays
    // level. yn has to be taken before this line squashes y.
    p.y = p.y * squash + tilt * std::sin(a) * (yn + 1.f) * 0.5f * height;
  }
  mesh->RecalculateNormals();
  mesh->convex = false;
  mesh->Apply();
  return mesh;
}

engine::MeshPtr PropMeshes::ChainLink(float length, float width, float thickness, int segments,
                                      int sides) {
  float r = width * 0.5f, straight = std::max(length, 0.f);
  float total = 2 * straight + 2 * engine::Mathf::PI * r;
  auto path = [=](float t, engine::Vector3& p, engine::Vector3& tangent) {
    float s = t * total;
    const float arc = engine::Mathf::PI * r;
    // With length and width 0.1 the loop is about 0.514 long and its four sections end at 0.1,
    // 0.257, 0.357 and 0.514. Tangents agree where sections meet, so the tube has no kinks.
    if (s < straight) {  // right side, going up
      p = {r, -straight / 2 + s, 0};
      tangent = {0, 1, 0};
    } else if (s < straight + arc) {  // top bend
      float a = (s - straight) / r;
      p = {r * std::cos(a), straight / 2 + r * std::sin(a), 0};
      tangent = {-std::sin(a), std::cos(a), 0};
    } else if (s < 2 * straight + arc) {  // left side, going down
      p = {-r, straight / 2 - (s - straight - arc), 0};
      tangent = {0, -1, 0};
    } else {  // bottom bend
      float a = engine::Mathf::PI + (s - 2 * straight - arc) / r;
      p = {r * std::cos(a), -straight / 2 + r * std::sin(a), 0};
      tangent = {-std::sin(a), std::cos(a), 0};
    }
  };
  return engine::MeshFactory::Sweep(path, std::max(segments, 4) * 4, std::max(sides, 3),
                                    thickness * 0.5f);
}

engine::MeshPtr PropMeshes::Bolt(float size, float thickness) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float half = size * 0.5f, depth = thickness * 0.5f;
  // Wound so that the face's front looks along `normal`: flat faces keep the edges sharp.
  auto triangle = [&](engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                      engine::Vector3 normal) {
    // A negative dot product means the corners wind the wrong way for this normal, and swapping
    // two reverses them, so callers may pass corners in either order.
    if (engine::Vector3::Dot(engine::Vector3::Cross(b - a, c - a), normal) < 0) std::swap(b, c);
    for (const engine::Vector3& p : {a, b, c}) {
      mesh->triangles().push_back(static_cast<int>(mesh->vertices.size()));
      mesh->vertices.push_back(p);
      mesh->normals.push_back(normal);
      mesh->uv.push_back({p.x / size + 0.5f, p.y / size + 0.5f});
    }
  };
  auto at = [&](int i, float z) {
    return engine::Vector3{kBolt[i].x * half, kBolt[i].y * half, z};
  };
  for (const std::vector<int>& piece : kBoltPieces)
    for (size_t k = 1; k + 1 < piece.size(); ++k)
      for (float z : {-depth, depth})
        triangle(at(piece[0], z), at(piece[k], z), at(piece[k + 1], z), {0, 0, z < 0 ? -1.f : 1.f});
  const int n = static_cast<int>(std::size(kBolt));
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    engine::Vector2 edge = kBolt[j] - kBolt[i];
    // On a counter-clockwise outline an edge turned clockwise points outward: (0, -1), running
    // down the left side, gives (-1, 0).
    engine::Vector3 out = engine::Vector3{edge.y, -edge.x, 0}.normalized();
    triangle(at(i, -depth), at(j, -depth), at(j, depth), out);
    triangle(at(i, -depth), at(j, depth), at(i, depth), out);
  }
  mesh->convex = false;
  mesh->Apply();
  return mesh;
}

}  // namespace game
