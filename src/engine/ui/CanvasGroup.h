#pragma once
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Alpha and input flags for a whole subtree. Nested groups multiply their alpha and combine
// their flags, unless a group ignores the groups above it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void describe(FieldVisitor& v) override;
};

// What the groups above (and on) an object allow.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Combines the enabled groups from `object` up to the first group that ignores its parents.
GroupState ResolveGroups(const GameObject* object);

}  // namespace engine
