/*
 * Resizes a rectangle to its content, one axis at a time. Fit starts from the current size, so an
 * unconstrained axis keeps its value.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SNIP_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::describe(FieldVisitor& v) {
  v.field("horizontalFit", horizontalFit);
  v.field("verticalFit", verticalFit);
}

void ContentSizeFitter::Fit() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 size = rt->size();
  if (horizontalFit != FitMode::Unconstrained) size.x = LayoutUtility::PreferredSize(rt, 0);
  if (verticalFit != FitMode::Unconstrained) size.y = LayoutUtility::PreferredSize(rt, 1);
  // Axis 0 is width and 1 is height; both are measured before either is written.
  rt->setSize(size);
}

}  // namespace engine
