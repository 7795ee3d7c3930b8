/*
 * Helpers that walk a transform's children to destroy, find or change objects. The searches by
 * name and tag leave out the starting transform itself, while SetLayerRecursively includes it.
 */
#include "game/physics/TransformExtensions.h"

#include "engine/scene/World.h"

namespace game {

using engine::GameObject;
using engine::Transform;

// Loops over the live child list, so it relies on engine::Destroy not changing that list during
// the loop.
void TransformExtensions::DestroyAllChildren(Transform* t) {
  for (Transform* child : t->children()) engine::Destroy(child->gameObject());
}

// The count is read again on each pass, and the loop ends only because DestroyImmediate takes the
// last child off the parent.
void TransformExtensions::DestroyAllChildrenImmediate(Transform* parent) {
  while (parent->childCount() > 0)
    engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1)->gameObject());
}

// Checks all direct children before going deeper, so a direct child wins over a deeper one of the
// same name. Below that, the first child's whole subtree is searched before the second's.
Transform* TransformExtensions::FindDeepChild(Transform* parent, const std::string& name) {
  for (Transform* child : parent->children())
    if (child->gameObject()->name == name) return child;
  for (Transform* child : parent->children())
    if (Transform* found = FindDeepChild(child, name)) return found;
  return nullptr;
}

Transform* TransformExtensions::FindClosest(std::span<Transform* const> transforms,
                                            engine::Vector3 position) {
  Transform* closest = nullptr;
  float best = 0;
  for (Transform* t : transforms) {
    // Squared distances order the same way as real ones and need no square root. On a tie the
    // earlier transform stays, and an empty span gives null.
    const float d = (t->position() - position).sqrMagnitude();
    if (!closest || d < best) {
      closest = t;
      best = d;
    }
  }
  return closest;
}

std::vector<GameObject*> TransformExtensions::FindObjectsWithTag(Transform* parent,
                                                                 const std::string& tag) {
  std::vector<GameObject*> found;
  for (Transform* child : parent->children()) {
    if (child->gameObject()->CompareTag(tag)) found.push_back(child->gameObject());
    for (GameObject* deeper : FindObjectsWithTag(child, tag)) found.push_back(deeper);
  }
  return found;
}

void TransformExtensions::SetLayerRecursively(GameObject* object, int layer) {
  object->setLayer(layer);
  for (Transform* child : object->transform()->children())
    SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace game
