/*
 * Cuts a unit square into parallel strips and colours them alternately white and shade. Bands
 * projects the corners on the strip direction to find the range to divide, then cuts each strip
 * out with two calls to Clip. The namespace-level registrar makes the shape available under the
 * name "bands", with defaults for the parameters left out.
 */
#include "game/play/BackdropMeshes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshLibrary.h"

namespace game {
namespace {

using engine::Vector2;

const engine::MeshShapeRegistrar bandsShape("bands", [](const engine::MeshShapeParams& p) {
  return BackdropMeshes::Bands(p.count("count", 6, 1, 64), p.number("angle", 35),
                               p.number("shade", 1.05f));
});

// The part of `polygon` where the projection on `axis` is at least `from` (or, with `keepBelow`,
// at most `from`).
std::vector<Vector2> Clip(const std::vector<Vector2>& polygon, Vector2 axis, float from,
                          bool keepBelow) {
  // Walks the edges, keeping the corners inside and adding a point where an edge crosses the line.
  // With da = 0.2 and db = -0.3 the crossing lies 0.2 / 0.5 = 0.4 of the way from a to b. The
  // divisor cannot be zero there, because a and b are on different sides.
  std::vector<Vector2> kept;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
    const float da = Vector2::Dot(a, axis) - from, db = Vector2::Dot(b, axis) - from;
    const bool inA = keepBelow ? da <= 0 : da >= 0, inB = keepBelow ? db <= 0 : db >= 0;
    if (inA) kept.push_back(a);
    if (inA != inB) kept.push_back(a + (b - a) * (da / (da - db)));
  }
  return kept;
}

}  // namespace

engine::MeshPtr BackdropMeshes::Bands(int count, float angle, float shade) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float a = angle * engine::Mathf::Deg2Rad;
  const Vector2 axis{std::cos(a), std::sin(a)};
  const std::vector<Vector2> square = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  float lo = Vector2::Dot(square[0], axis), hi = lo;
  for (const Vector2& corner : square) {
    lo = std::min(lo, Vector2::Dot(corner, axis));
    hi = std::max(hi, Vector2::Dot(corner, axis));
  }
  const int bands = 2 * count;
  // At angle 0 the range is -0.5 to 0.5, so a count of 6 gives 12 strips, each 1/12 wide.
  const float width = (hi - lo) / static_cast<float>(bands);
  for (int k = 0; k < bands; ++k) {
    const float from = lo + width * static_cast<float>(k);
    std::vector<Vector2> piece = Clip(Clip(square, axis, from, false), axis, from + width, true);
    if (piece.size() < 3) continue;
    const engine::Color colour =
        k % 2 ? engine::Color(shade, shade, shade, 1) : engine::Color::white();
    // Strips share no vertices, since a shared one could hold only one colour and the edge between
    // strips would blur.
    const int first = static_cast<int>(mesh->vertices.size());
    for (const Vector2& p : piece) {
      mesh->vertices.push_back({p.x, p.y, 0});
      mesh->normals.push_back({0, 0, -1});
      mesh->uv.push_back({p.x + 0.5f, p.y + 0.5f});
      mesh->colors.push_back(colour);
    }
    // The square is walked clockwise, so every fan triangle faces -z as the quad's do.
    for (size_t i = 1; i + 1 < piece.size(); ++i)
      mesh->triangles().insert(mesh->triangles().end(), {first, first + static_cast<int>(i),
                                                         first + static_cast<int>(i) + 1});
  }
  mesh->Apply();
  return mesh;
}

}  // namespace game
