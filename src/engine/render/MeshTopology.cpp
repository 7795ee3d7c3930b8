/*
 * Finds the triangle across each edge by giving vertices with matching position keys one weld id,
 * then pairing edges that join the same two ids. An edge waits in open_ until a second triangle
 * brings it.
 */
#include "engine/render/MeshTopology.h"

#include <cmath>

namespace engine {
namespace {
// Positions closer than this are one vertex.
constexpr float kWeld = 1e-5f;

uint64_t PositionKey(Vector3 p) {
  auto q = [](float v) {
    return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v / kWeld)) & 0x1fffff);
  };
  return q(p.x) | q(p.y) << 21 | q(p.z) << 42;
}
}  // namespace

const std::vector<int>& MeshTopology::Build(const Vector3* positions, size_t vertexCount,
                                            const int* indices, size_t indexCount) {
  weldIds_.clear();
  open_.clear();
  weld_.resize(vertexCount);
  for (size_t i = 0; i < vertexCount; ++i)
    weld_[i] = weldIds_.emplace(PositionKey(positions[i]), static_cast<int>(weldIds_.size()))
                   .first->second;
  neighbours_.assign(indexCount, -1);
  for (size_t t = 0; t + 2 < indexCount; t += 3)
    for (size_t k = 0; k < 3; ++k) {
      uint32_t a = static_cast<uint32_t>(weld_[indices[t + k]]);
      uint32_t b = static_cast<uint32_t>(weld_[indices[t + (k + 1) % 3]]);
      // An edge whose ends share an id has no length and keeps -1.
      if (a == b) continue;
      uint64_t key = a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
      // For indices 0, 1, 2, 0, 2, 3 the edge 2-0 waits from slot 2 and slot 3 meets it, so slot 3
      // gets triangle 0 and slot 2 triangle 1.
      auto [it, inserted] = open_.emplace(key, t + k);
      if (inserted) continue;
      neighbours_[t + k] = static_cast<int>(it->second / 3);
      neighbours_[it->second] = static_cast<int>(t / 3);
      open_.erase(it);
    }
  return neighbours_;
}

}  // namespace engine
