/*
 * Walks and edits the Transform tree, picks the closest of a given set of transforms, and measures
 * UI rectangles. The searches and the layer change call themselves once per child, so the tree's
 * depth becomes stack depth. Searches look below the transform passed in and never test that
 * transform itself, while the layer change includes its starting object.
 */
#include "engine/math/TransformExtensions.h"

#include "engine/app/Display.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::GameObject;
using engine::Transform;

void TransformExtensions::DestroyAllChildren(Transform* t) {
  for (Transform* child : t->children()) engine::Destroy(child->gameObject());
}

void TransformExtensions::DestroyAllChildrenImmediate(Transform* parent) {
  // The child count is read afresh on each pass, so the loop ends only because every call takes a
  // child away at once.
  while (parent->childCount() > 0)
    engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1)->gameObject());
}

Transform* TransformExtensions::FindDeepChild(Transform* parent, const std::string& name) {
  for (Transform* child : parent->children())
    if (child->gameObject()->name == name) return child;
  // A second pass, so a direct child wins over a match deeper under an earlier sibling.
  for (Transform* child : parent->children())
    if (Transform* found = FindDeepChild(child, name)) return found;
  return nullptr;
}

Transform* TransformExtensions::FindClosest(std::span<Transform* const> transforms,
                                            engine::Vector3 position) {
  Transform* closest = nullptr;
  float best = 0;
  for (Transform* t : transforms) {
    const float d = (t->position() - position).sqrMagnitude();
    // Squared distances order the same as real ones and need no root.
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

engine::Rect TransformExtensions::RectTransformToScreenSpace(
    const engine::RectTransform& transform) {
  transform.SyncHierarchy();
  const engine::Vector3 scale = transform.transform()->lossyScale();
  const engine::Vector2 size{transform.rect().width * scale.x, transform.rect().height * scale.y};
  const engine::Vector3 position = transform.transform()->position();
  // The y axis is flipped here: with height 1080, position y 100, scaled height 40 and pivot 0.5,
  // the top edge is 1080 - 100 - 20 = 960.
  const float screenHeight =
      static_cast<float>(transform.world().service<engine::Display>().height);
  return {position.x - size.x * transform.pivot.x,
          screenHeight - position.y - size.y * (1.f - transform.pivot.y), size.x, size.y};
}

engine::Vector3 TransformExtensions::RectWorldCornersCenter(
    const engine::RectTransform& transform) {
  engine::Vector3 sum;
  for (const engine::Vector3& corner : transform.GetWorldCorners()) sum += corner;
  return sum / 4.f;
}

void TransformExtensions::SetLayerRecursively(GameObject* object, int layer) {
  object->setLayer(layer);
  for (Transform* child : object->transform()->children())
    SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace game
