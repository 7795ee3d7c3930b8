#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Which triangle lies across each edge of each triangle (-1: none). Vertices at the same place
// count as one, so the seams and creases of procedural meshes still join. Edge k of a triangle
// runs from its vertex k to vertex k + 1; there are three entries per triangle. A builder keeps
// its tables between builds, so rebuilding every frame allocates nothing once warmed up.
class MeshTopology {
 public:
  const std::vector<int>& Build(const Vector3* positions, size_t vertexCount, const int* indices,
                                size_t indexCount);
  const std::vector<int>& neighbours() const { return neighbours_; }

 private:
  std::unordered_map<uint64_t, int> weldIds_;
  std::unordered_map<uint64_t, size_t> open_;
  std::vector<int> weld_;
  std::vector<int> neighbours_;
};

}  // namespace engine
