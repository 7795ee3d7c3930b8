/*
 * Drives a press animation from pointer events: each handler first asks Ignored, then ScaleTo
 * replaces the running tween. The down flag links press and release with the pointer leaving and
 * coming back.
 */
#include "game/ui/UIButtonScaleAnim.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/EaseField.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIButtonScaleAnim);

void UIButtonScaleAnim::describe(engine::FieldVisitor& v) {
  v.field("scaleFrom", scaleFrom);
  v.field("scaleTo", scaleTo);
  v.field("scaleTime", scaleTime);
  engine::tween::EaseField easeField(ease);
  v.value("ease", easeField);
  v.field("restartAnimation", restartAnimation);
}

engine::Selectable* UIButtonScaleAnim::Target() {
  // The flag also remembers a failed lookup, so an object without a selectable is searched once.
  if (!lookedUp_) {
    selectable_ = GetComponent<engine::Selectable>();
    lookedUp_ = true;
  }
  return selectable_.get();
}

bool UIButtonScaleAnim::Ignored() {
  engine::Selectable* target = Target();
  // Without a selectable the events are handled.
  return target && !target->IsInteractable();
}

void UIButtonScaleAnim::ScaleTo(float scale) {
  // Two live tweens would both write the scale.
  if (activeTween) activeTween->Kill();
  activeTween =
      engine::UITweens::Scale(transform(), scale, scaleTime)->SetEase(ease)->SetUpdate(true);
}

// Another animation driving the scale would fight the press; it is paused while held.
void UIButtonScaleAnim::SetAnimatorEnabled(bool enabled) {
  for (const auto& c : gameObject()->components())
    if (c->typeName() == "Animator") c->setEnabled(enabled);
}

void UIButtonScaleAnim::OnPointerDown(engine::PointerEventData&) {
  if (Ignored()) return;
  ScaleTo(scaleTo);
  down = true;
  if (restartAnimation) SetAnimatorEnabled(false);
}

void UIButtonScaleAnim::OnPointerUp(engine::PointerEventData&) {
  if (Ignored()) return;
  ScaleTo(scaleFrom);
  down = false;
  if (restartAnimation) SetAnimatorEnabled(true);
}

void UIButtonScaleAnim::OnPointerExit(engine::PointerEventData&) {
  if (Ignored() || !down) return;
  // down stays set here, so dragging back onto the button shrinks it again; a pointer that merely
  // hovers does nothing.
  ScaleTo(scaleFrom);
}

void UIButtonScaleAnim::OnPointerEnter(engine::PointerEventData&) {
  if (Ignored() || !down) return;
  ScaleTo(scaleTo);
}

}  // namespace game
