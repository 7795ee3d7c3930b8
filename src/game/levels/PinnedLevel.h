#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

// A level the level controller builds every time instead of choosing one: the authoring run
// that plays one level file over and over. A world service; absent in a normal run.
class PinnedLevel {
 public:
  explicit PinnedLevel(engine::World& world) : world_(world) {}

  std::string name;    // the instance's name, which gives its id
  std::string source;  // the file it came from, for messages
  nlohmann::json entry;

  // Nothing (the loader has logged file, object and field) when the entry does not build.
  engine::GameObject* Instantiate(engine::Transform* parent) const;
  // Builds the entry without waking it and takes it down again: false when it is malformed.
  static bool Builds(engine::World& world, const nlohmann::json& entry, const std::string& source);

 private:
  engine::World& world_;
};

}  // namespace game
