/*
 * Maps a pointer position to a value and the value to anchors. Presses and drags go through
 * SetFromScreen to SetValue, which limits the value, moves the fill and handle through
 * UpdateVisuals and then raises the event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Slider);

void Slider::describe(FieldVisitor& v) {
  Selectable::describe(v);
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("wholeNumbers", wholeNumbers);
  v.field("value", value_);
  v.field("fillRect", fillRect);
  v.field("handleRect", handleRect);
}

void Slider::Start() {
  // Brings the loaded value into range without telling listeners.
  SetValue(value_, false);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  return maxValue > minValue ? Mathf::InverseLerp(minValue, maxValue, value_) : 0.f;
}

void Slider::SetValue(float value, bool notify) {
  // An empty or reversed range pins the value to minValue, and normalizedValue then reports 0.
  float clamped = maxValue > minValue ? Mathf::Clamp(value, minValue, maxValue) : minValue;
  if (wholeNumbers) clamped = std::round(clamped);
  bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  // Raised last, so a listener that reads value() sees the new one.
  if (changed && notify) onValueChanged(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, fillRect->anchorMin.y};
    fillRect->anchorMax = {t, fillRect->anchorMax.y};
  }
  if (handleRect) {
    handleRect->anchorMin = {t, handleRect->anchorMin.y};
    handleRect->anchorMax = {t, handleRect->anchorMax.y};
  }
}

void Slider::SetFromScreen(Vector2 screenPosition) {
  // The anchors set in UpdateVisuals are fractions of the parent's rectangle, so the pointer is
  // measured against that same rectangle.
  RectTransform* area = handleRect && handleRect->parentRect() ? handleRect->parentRect()
                        : fillRect && fillRect->parentRect()   ? fillRect->parentRect()
                                                               : GetComponent<RectTransform>();
  if (!area) return;
  area->SyncHierarchy();
  Vector3 local = area->transform()->InverseTransformPoint(screenPosition);
  Rect r = area->rect();
  if (r.width <= 0) return;
  // r.x is the left edge relative to the pivot: in a 200 wide area with a centred pivot, local x
  // of -50 gives (-50 + 100) / 200 = 0.25.
  float t = Mathf::Clamp01((local.x - r.x) / r.width);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromScreen(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) SetFromScreen(event.position);
}

}  // namespace engine
