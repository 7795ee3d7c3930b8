/*
 * Runs one endless colour tween on a graphic, set up at start.
 */
#include "game/ui/UIColor.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/EaseField.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIColor);

void UIColor::describe(engine::FieldVisitor& v) {
  v.field("duration", duration);
  v.field("targetColor", targetColor);
  engine::tween::EaseField easeField(ease);
  v.value("ease", easeField);
  v.field("target", target);
}

void UIColor::Start() {
  // An authored target wins; with neither, no tween is made.
  if (!target) target = GetComponent<engine::Graphic>();
  if (!target) return;
  // Yoyo plays every second pass backwards, so a duration of 1 gives a full swing of 2 seconds.
  tween = engine::UITweens::ColorTo(target.get(), targetColor, duration)
              ->SetEase(ease)
              ->SetLoops(-1, engine::tween::LoopType::Yoyo)
              ->SetUpdate(true);
}

}  // namespace game
