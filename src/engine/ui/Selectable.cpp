/*
 * Keeps the press and hover flags and turns them, with the interactable state, into a tint on the
 * target graphic. Pointer events retint at once; LateUpdate repeats it so that a changed canvas
 * group or field shows without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::describe(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.field("targetGraphic", targetGraphic);
  v.field("normalColor", normalColor);
  v.field("pressedColor", pressedColor);
  v.field("disabledColor", disabledColor);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  return interactable && ResolveGroups(gameObject()).interactable;
}

void Selectable::ApplyTint() {
  if (!targetGraphic) return;
  // Disabled wins over pressed. A press dragged off the object shows the normal colour, and the
  // pressed one again if the pointer returns before release.
  Color tint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
  targetGraphic->setStateTint(tint);
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
  // Otherwise a press cut short by disabling would still be held on re-enabling.
  pressed_ = hovered_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

}  // namespace engine
