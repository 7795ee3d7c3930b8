#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

// Triangles with per-vertex normals, texture coordinates and optional colours. Triangles wind
// clockwise as seen from their front (left-handed). Edit, then call Apply().
class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;  // empty: white
  // Triangle index lists, one per sub-mesh (a renderer's materials map onto them in order).
  std::vector<std::vector<int>> submeshes{{}};
  // A closed convex shape: dropping back faces alone draws it right, no triangle sorting.
  bool convex = false;
  std::string name;

  std::vector<int>& triangles() { return submeshes[0]; }
  const std::vector<int>& triangles() const { return submeshes[0]; }
  const Bounds& bounds() const { return bounds_; }
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

  // Smooth normals from the triangles (shared vertices average their faces).
  void RecalculateNormals();
  // Updates the bounds and marks the mesh changed; fills missing normals and uvs.
  void Apply();
  // Triangle adjacency of a sub-mesh (see MeshTopology), worked out on first use after Apply().
  const std::vector<int>& neighbours(size_t submesh) const;

 private:
  Bounds bounds_;
  mutable std::vector<std::vector<int>> neighbours_;
  mutable uint32_t neighboursVersion_ = 0;
  uint64_t id_;
  uint32_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine

// Mesh fields in data: a name ("builtin:sphere", "meshes/can_crushed.json"), an inline shape
// description ({ "shape": "cylinder", "radius": 0.3 }), or null.
template <>
struct nlohmann::adl_serializer<engine::MeshPtr> {
  static void to_json(nlohmann::json& j, const engine::MeshPtr& m);
  static void from_json(const nlohmann::json& j, engine::MeshPtr& m);
  template <class BasicJson>
  static void to_json(BasicJson& j, const engine::MeshPtr& m) {
    typename engine::detail::PlainJson<BasicJson>::type plain;
    to_json(plain, m);
    j = BasicJson::parse(plain.dump());
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, engine::MeshPtr& m) {
    from_json(engine::detail::PlainJson<BasicJson>::type::parse(j.dump()), m);
  }
};
