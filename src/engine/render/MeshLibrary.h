#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// Meshes by name, built once: "builtin:quad", "builtin:sphere", "builtin:cylinder",
// "builtin:box", "builtin:roundedBox", "builtin:can", "builtin:torus", "builtin:chainLink", or
// mesh files ("meshes/x.json") holding either a shape description
//   { "shape": "crushedCan", "radius": 0.5, "height": 1, "squash": 0.45, "tilt": 0.1, "seed": 3 }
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
