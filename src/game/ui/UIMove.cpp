/*
 * Start builds one endless sequence that waits and then moves the target by a relative offset.
 * With neither an authored target nor a rectangle of its own, no sequence is built.
 */
#include "game/ui/UIMove.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/EaseField.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIMove);

void UIMove::describe(engine::FieldVisitor& v) {
  v.field("duration", duration);
  v.field("delay", delay);
  v.field("deltaMove", deltaMove);
  engine::tween::EaseField easeField(ease);
  v.value("ease", easeField);
  v.field("target", target);
}

void UIMove::Start() {
  if (!target) target = GetComponent<engine::RectTransform>();
  if (!target) return;
  engine::Transform* t = target->transform();
  tween = engine::tween::Sequence();
  tween->AppendInterval(delay);
  tween->Append(engine::UITweens::BlendableLocalMoveBy(t, deltaMove, duration)->SetEase(ease));
  // Each loop replays the wait as well: delay 1 and duration 2 make a 3 second cycle. The link
  // follows the target, which may sit on another object.
  tween->SetLoops(-1, engine::tween::LoopType::Restart)->SetUpdate(true)->SetLink(t->lifetime());
}

}  // namespace game
