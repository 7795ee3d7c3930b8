/*
 * Turns pointer drags into a clamped vertical offset of the content. OnDrag converts pixels to
 * canvas units and hands them to ScrollBy, which LateUpdate also calls with zero to apply the
 * limits again after size changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SNIP_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::describe(FieldVisitor& v) {
  v.field("content", content);
  v.field("viewport", viewport);
}

RectTransform* ScrollRect::View() const {
  return viewport ? viewport.get() : GetComponent<RectTransform>();
}

// Compares the view's left edge in world space with its own height: 400 units spanning 800 gives
// 2, so a 10 pixel drag scrolls 5 units. The fallback of 1 keeps OnDrag from dividing by zero.
float ScrollRect::PixelsPerUnit() const {
  RectTransform* view = View();
  if (!view) return 1;
  const float height = view->size().y;
  if (height <= 0) return 1;
  const auto corners = view->GetWorldCorners();
  const float onScreen = corners[1].y - corners[0].y;
  return onScreen > 0 ? onScreen / height : 1;
}

float ScrollRect::scrollRange() const {
  RectTransform* view = View();
  if (!content || !view) return 0;
  return std::max(0.f, content->size().y - view->size().y);
}

void ScrollRect::ScrollBy(float units) {
  if (!content) return;
  Vector2 position = content->anchoredPosition();
  position.y = std::clamp(position.y + units, 0.f, scrollRange());
  content->setAnchoredPosition(position);
}

// A content that shrank (or a viewport that grew) does not leave a gap below the last row.
void ScrollRect::LateUpdate() { ScrollBy(0); }

void ScrollRect::OnDrag(PointerEventData& event) { ScrollBy(event.delta.y / PixelsPerUnit()); }

}  // namespace engine
