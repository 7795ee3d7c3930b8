/*
 * Lays out children in one pass that measures them along the main axis and a second that places
 * them. Between the two, leftover space goes into the children's sizes, into gaps around them, or
 * into a shift of the whole run. The derived class supplies only the axis, and the rest is written
 * in terms of main and cross. PreferredSize reports what the group would need, and for controlled
 * children it recurses through LayoutUtility into nested groups.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::describe(FieldVisitor& v) {
  v.field("paddingLeft", paddingLeft);
  v.field("paddingRight", paddingRight);
  v.field("paddingTop", paddingTop);
  v.field("paddingBottom", paddingBottom);
  v.field("spacing", spacing);
  v.field("childAlignment", childAlignment);
  v.field("childControlWidth", childControlWidth);
  v.field("childControlHeight", childControlHeight);
  v.field("childForceExpandWidth", childForceExpandWidth);
  v.field("childForceExpandHeight", childForceExpandHeight);
}

float LayoutGroup::ChildSize(const RectTransform* child, int axis) const {
  bool controlled = axis == 0 ? childControlWidth : childControlHeight;
  if (controlled) return LayoutUtility::PreferredSize(child, axis);
  Vector2 size = child->size();
  return axis == 0 ? size.x : size.y;
}

float LayoutGroup::PreferredSize(int axis) const {
  auto children = LayoutUtility::LayoutChildren(GetComponent<RectTransform>());
  float padding = axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
  float total = 0;
  for (RectTransform* child : children) {
    float size = ChildSize(child, axis);
    // Sizes add up along the main axis, while across it the largest child counts. Children 40 and
    // 60 wide with spacing 10 and padding 5 on both sides need 120 as a row, but 70 as a column.
    total = axis == mainAxis() ? total + size : std::max(total, size);
  }
  if (axis == mainAxis() && children.size() > 1)
    total += spacing * static_cast<float>(children.size() - 1);
  return total + padding;
}

void LayoutGroup::Arrange() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  auto children = LayoutUtility::LayoutChildren(self);
  if (children.empty()) return;
  const int main = mainAxis(), cross = 1 - main;
  const Vector2 size = self->size();
  const float inner[2] = {size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const float align[2] = {AnchorColumn(childAlignment), AnchorRow(childAlignment)};

  std::vector<float> mainSizes;
  // The early return for an empty list keeps this unsigned subtraction from wrapping.
  float used = spacing * static_cast<float>(children.size() - 1), flexibleTotal = 0;
  for (RectTransform* child : children) {
    mainSizes.push_back(ChildSize(child, main));
    used += mainSizes.back();
    flexibleTotal += LayoutUtility::FlexibleSize(child, main);
  }
  float free = inner[main] - used;
  float slotExtra = 0, start = 0;
  // Take 300 of inner width, children of 50 and 100 and no spacing, so 150 is free. Controlled and
  // expanded, they grow to 125 and 175. Expanded only, they keep their sizes and each gets 75 of
  // extra slot, half of it on either side. The flexible total is above zero whenever it is used as
  // a divisor.
  if (free > 0 && control[main] && (expand[main] || flexibleTotal > 0)) {
    for (size_t i = 0; i < children.size(); ++i) {
      float share = expand[main] ? 1.f / static_cast<float>(children.size())
                                 : LayoutUtility::FlexibleSize(children[i], main) / flexibleTotal;
      mainSizes[i] += free * share;
    }
  } else if (free > 0 && expand[main]) {
    slotExtra = free / static_cast<float>(children.size());
  } else {
    // Children that do not fit are not shrunk: they start at the padding and run past the far
    // edge.
    start = std::max(0.f, free) * align[main];
  }

  float cursor = start;
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* child = children[i];
    float crossSize = ChildSize(child, cross);
    if (control[cross] && expand[cross]) crossSize = inner[cross];
    float crossOffset = (inner[cross] - crossSize) * align[cross];
    float mainOffset = cursor + slotExtra * 0.5f;
    Vector2 childSize, topLeft;
    if (main == 0) {
      childSize = {mainSizes[i], crossSize};
      topLeft = {paddingLeft + mainOffset, paddingTop + crossOffset};
    } else {
      childSize = {crossSize, mainSizes[i]};
      topLeft = {paddingLeft + crossOffset, paddingTop + mainOffset};
    }
    cursor += mainSizes[i] + slotExtra + spacing;
    // With both anchors on the parent's top-left corner, sizeDelta is the size itself and
    // positions count from that corner. They are set before the position because setting it syncs
    // the transform from them.
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = childSize;
    Vector3 current = child->anchoredPosition3D();
    // Offsets run down from the top while the pivot runs up from the bottom, hence the flip. A
    // child 40 tall at offset 10 with pivot 0.5 lands at y = -30. The z value is kept.
    child->setAnchoredPosition3D({topLeft.x + childSize.x * child->pivot.x,
                                  -(topLeft.y + childSize.y * (1 - child->pivot.y)), current.z});
  }
}

}  // namespace engine
