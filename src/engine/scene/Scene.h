#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name and its ordered root objects.
class Scene {
 public:
  explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
  std::string name;
  const std::vector<GameObject*>& rootObjects() const { return roots_; }

 private:
  friend class World;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
