#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// Scrolls a tall `content` up and down inside `viewport` (its own rectangle when unset) as the
// pointer drags it, never past either end. The content hangs from the viewport's top: its
// anchored y runs from 0 (top shown) to how much taller than the viewport it is.
class ScrollRect : public Component, public IDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;

  void describe(FieldVisitor& v) override;
  void LateUpdate() override;
  void OnDrag(PointerEventData& event) override;

  // How far the content can move: its height above the viewport's, in canvas units.
  float scrollRange() const;
  // Moves the content by `units` (up is positive), kept inside the range.
  void ScrollBy(float units);

 private:
  RectTransform* View() const;
  // Screen pixels per canvas unit of the viewport.
  float PixelsPerUnit() const;
};

}  // namespace engine
