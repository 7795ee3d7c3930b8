#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectTransform;
}

namespace game {

// Short names for walks over the scene hierarchy.
class TransformExtensions {
 public:
  // Destroys every child object at the end of the frame.
  static void DestroyAllChildren(engine::Transform* t);
  // Destroys every child at once, last child first.
  static void DestroyAllChildrenImmediate(engine::Transform* parent);
  // A direct child of that name, else the first match depth-first; nullptr when absent.
  static engine::Transform* FindDeepChild(engine::Transform* parent, const std::string& name);
  // The first direct child carrying a T, else the first match depth-first in the children's
  // subtrees.
  template <class T>
  static T* FindChildWithType(engine::Transform* p);
  // The transform nearest to position (the first one on ties); nullptr for none.
  static engine::Transform* FindClosest(std::span<engine::Transform* const> transforms,
                                        engine::Vector3 position);
  // Every descendant with the tag, each child before its own descendants.
  static std::vector<engine::GameObject*> FindObjectsWithTag(engine::Transform* parent,
                                                             const std::string& tag);
  // The screen rectangle of a UI element, measured from the top of the screen.
  static engine::Rect RectTransformToScreenSpace(const engine::RectTransform& transform);
  // The average of the element's four world corners.
  static engine::Vector3 RectWorldCornersCenter(const engine::RectTransform& transform);
  static void SetLayerRecursively(engine::GameObject* object, int layer);
};

template <class T>
T* TransformExtensions::FindChildWithType(engine::Transform* p) {
  for (engine::Transform* child : p->children())
    if (T* found = child->gameObject()->GetComponent<T>()) return found;
  for (engine::Transform* child : p->children())
    if (T* found = FindChildWithType<T>(child)) return found;
  return nullptr;
}

}  // namespace game
