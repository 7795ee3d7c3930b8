#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// The members of a shape description, each read with the shape's default and limits; a bad
// member throws std::invalid_argument naming it.
class MeshShapeParams {
 public:
  explicit MeshShapeParams(const nlohmann::json& description) : json_(description) {}
  float number(const char* key, float fallback) const;
  int count(const char* key, int fallback, int lo, int hi) const;
  Vector3 size(const char* key, Vector3 fallback) const;

 private:
  const nlohmann::json& json_;
};

using MeshShape = std::function<MeshPtr(const MeshShapeParams&)>;

// Adds a named shape for mesh files and "builtin:" names; a static one registers at start-up.
struct MeshShapeRegistrar {
  MeshShapeRegistrar(const std::string& name, MeshShape build);
};

// Meshes by name, built once: "builtin:" and a shape name (quad, sphere, cylinder, box,
// roundedBox, torus and the shapes registered by the game), or mesh files ("meshes/x.json")
// holding either a shape description
//   { "shape": "roundedBox", "size": [1, 0.2, 1], "radius": 0.05 }
// or raw arrays { "vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "uv": [[u, v], ...] }.
class MeshLibrary {
 public:
  // nullptr (and one logged error) when it cannot be loaded.
  static MeshPtr Load(const std::string& name);
  static MeshPtr LoadOrThrow(const std::string& name);
  // A shape description or raw arrays; throws std::invalid_argument naming the bad member.
  static MeshPtr Build(const nlohmann::json& description);
  static MeshPtr FromJson(const nlohmann::json& value);
  static const std::string& NameOf(const MeshPtr& mesh);
  static void ClearCache();
};

}  // namespace engine
