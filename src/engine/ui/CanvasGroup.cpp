/*
 * Folds the canvas groups found on an object and its ancestors into one GroupState, starting from
 * full alpha and all input allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

SNIP_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::describe(FieldVisitor& v) {
  v.field("alpha", alpha);
  v.field("interactable", interactable);
  v.field("blocksRaycasts", blocksRaycasts);
  v.field("ignoreParentGroups", ignoreParentGroups);
}

GroupState ResolveGroups(const GameObject* object) {
  GroupState state;
  for (const Transform* t = object->transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      // Alphas multiply, so 0.5 inside 0.5 shows at 0.25.
      state.alpha *= group->alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      stop = stop || group->ignoreParentGroups;
    }
    // Checked after the inner loop, so every enabled group on this object counts, whatever the
    // component order.
    if (stop) break;
  }
  return state;
}

}  // namespace engine
