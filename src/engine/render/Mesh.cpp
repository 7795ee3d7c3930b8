/*
 * Derives normals, bounds and triangle adjacency from a mesh's public arrays. Edits to those
 * arrays go unnoticed until Apply() refreshes the bounds and raises version_, which also makes
 * neighbours() rebuild its cache.
 */
#include "engine/render/Mesh.h"

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshTopology.h"

namespace engine {
namespace {
uint64_t NextMeshId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// The name, version and adjacency cache are not copied; the copy works out its own adjacency on
// demand.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      normals(other.normals),
      uv(other.uv),
      colors(other.colors),
      submeshes(other.submeshes),
      convex(other.convex),
      bounds_(other.bounds_),
      id_(NextMeshId()) {}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (const auto& list : submeshes)
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      Vector3 a = vertices[list[i]], b = vertices[list[i + 1]], c = vertices[list[i + 2]];
      // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
      Vector3 n = Vector3::Cross(b - a, c - a);
      // The cross product is left unnormalised: its length is twice the triangle's area, so larger
      // faces weigh more in the average.
      for (int k = 0; k < 3; ++k) normals[list[i + k]] += n;
    }
  for (Vector3& n : normals) n = n.normalized();
}

void Mesh::Apply() {
  // Only a differing count triggers this. After moving vertices without adding any, call
  // RecalculateNormals() first.
  if (normals.size() != vertices.size()) RecalculateNormals();
  if (uv.size() != vertices.size()) uv.resize(vertices.size());
  if (vertices.empty()) {
    bounds_ = {};
  } else {
    bounds_ = {vertices[0], Vector3::zero()};
    for (const Vector3& v : vertices) bounds_.Encapsulate(v);
  }
  ++version_;
}

const std::vector<int>& Mesh::neighbours(size_t submesh) const {
  // The size check also covers a mesh never applied, where both versions are still 0.
  if (neighboursVersion_ != version_ || neighbours_.size() != submeshes.size()) {
    MeshTopology topology;
    neighbours_.clear();
    for (const auto& list : submeshes)
      neighbours_.push_back(
          topology.Build(vertices.data(), vertices.size(), list.data(), list.size()));
    neighboursVersion_ = version_;
  }
  return neighbours_[submesh];
}

}  // namespace engine

void nlohmann::adl_serializer<engine::MeshPtr>::to_json(nlohmann::json& j,
                                                        const engine::MeshPtr& m) {
  j = m ? nlohmann::json(engine::MeshLibrary::NameOf(m)) : nlohmann::json(nullptr);
}

void nlohmann::adl_serializer<engine::MeshPtr>::from_json(const nlohmann::json& j,
                                                          engine::MeshPtr& m) {
  m = engine::MeshLibrary::FromJson(j);
}
