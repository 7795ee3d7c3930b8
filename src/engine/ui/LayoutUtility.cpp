/*
 * Answers the size questions of layout groups from the components on an object. PreferredSize
 * takes the first source that applies, and disabled components are passed over. It and
 * LayoutGroup::PreferredSize call each other, so nested groups are measured down the tree.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::LayoutUtility {

float PreferredSize(const RectTransform* rect, int axis) {
  const GameObject* go = rect->gameObject();
  if (auto* element = go->GetComponent<LayoutElement>(); element && element->enabled()) {
    float value = axis == 0 ? element->preferredWidth : element->preferredHeight;
    // Zero is a real preference. A negative value falls through to the next source, for this axis
    // alone.
    if (value >= 0) return value;
  }
  if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled())
    return group->PreferredSize(axis);
  if (auto* text = go->GetComponent<Text>(); text && text->enabled())
    return axis == 0 ? text->preferredWidth() : text->preferredHeight();
  Vector2 size = rect->size();
  return axis == 0 ? size.x : size.y;
}

float FlexibleSize(const RectTransform* rect, int axis) {
  auto* element = rect->gameObject()->GetComponent<LayoutElement>();
  if (!element || !element->enabled()) return 0;
  float value = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
  // Negative weights become zero, so they cannot reduce the total that LayoutGroup divides by.
  return value > 0 ? value : 0;
}

std::vector<RectTransform*> LayoutChildren(const RectTransform* rect) {
  std::vector<RectTransform*> out;
  for (Transform* child : rect->transform()->children()) {
    GameObject* go = child->gameObject();
    // Inactive objects and those being destroyed are skipped, so they take neither a slot nor
    // spacing.
    if (!go->activeSelf() || go->isDestroying()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* element = go->GetComponent<LayoutElement>();
    if (element && element->enabled() && element->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

}  // namespace engine::LayoutUtility
