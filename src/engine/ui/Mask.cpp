/*
 * Derives the clip area from the object's world corners. A 100-unit square turned by 45 degrees
 * therefore clips to an upright box of about 141 by 141. Without a RectTransform the result is a
 * zero-sized rectangle.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Mask);

void Mask::describe(FieldVisitor& v) { v.field("showMaskGraphic", showMaskGraphic); }

Rect Mask::WorldClip() const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  auto corners = rt->GetWorldCorners();
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
