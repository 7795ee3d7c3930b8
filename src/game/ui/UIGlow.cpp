/*
 * Start launches one endless fade on the object's own canvas group, swinging between the alpha
 * found there and targetAlpha. Without a canvas group nothing is started.
 */
#include "game/ui/UIGlow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/EaseField.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIGlow);

void UIGlow::describe(engine::FieldVisitor& v) {
  v.field("duration", duration);
  v.field("targetAlpha", targetAlpha);
  engine::tween::EaseField easeField(ease);
  v.value("ease", easeField);
}

void UIGlow::Start() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) return;
  // Each leg takes `duration` seconds, so with the default of 1 a full swing lasts 2 seconds.
  tween = engine::UITweens::Fade(canvasGroup.get(), targetAlpha, duration)
              ->SetEase(ease)
              ->SetLoops(-1, engine::tween::LoopType::Yoyo)
              ->SetUpdate(true);
}

}  // namespace game
