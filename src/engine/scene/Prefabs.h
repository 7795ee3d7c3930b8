#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

// Object trees authored as JSON (data/templates, data/levels, data/ui, data/scenes).
//
// Entry: { "name", "prefab", "position", "rotation", "scale", "layer", "tag", "active",
//          "components": [ { "type": "Rope", "enabled": true, <fields> } ], "children": [ ... ] }
// A "prefab" entry instantiates that file and applies the rest as overrides: components merge
// by type, children merge by name. References are paths relative to the object holding the
// field ("..", child names, "/" for the root of the file the path is written in).
//
// Bad data is one logged error naming the file, the object path and the field; the load then
// fails cleanly (nothing is left in the world) and nullptr / false is returned.
class Prefabs {
 public:
  static GameObject* Instantiate(World& world, const std::string& assetName,
                                 Transform* parent = nullptr);
  static GameObject* InstantiateJson(World& world, const nlohmann::json& entry,
                                     const std::string& sourceName, Transform* parent = nullptr);
  // A scene file: { "objects": [ entries ] }; its roots go into the active scene.
  static bool BuildScene(World& world, const std::string& assetName);
  // The message of the last failed load, for tests and tools.
  static const std::string& lastError();
  static void ClearCache();
};

}  // namespace engine
