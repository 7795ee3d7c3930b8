/*
 * Builds one endless sequence of a wait and a scale punch, and keeps it so that later
 * StartAnimation calls can restart it while it is active.
 */
#include "game/ui/UIGrow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIGrow);

void UIGrow::describe(engine::FieldVisitor& v) {
  v.field("duration", duration);
  v.field("targetScale", targetScale);
  v.field("loops", loops);
  v.field("delay", delay);
  v.field("target", target);
}

void UIGrow::Start() { StartAnimation(); }

void UIGrow::StartAnimation() {
  if (sequence && sequence->IsActive()) {
    sequence->Restart(true);
    return;
  }
  if (!target) target = GetComponent<engine::RectTransform>();
  if (!target) return;
  engine::Transform* t = target->transform();
  sequence = engine::tween::Sequence();
  // One cycle lasts delay + duration * loops, which is 2 + 1 * 1 = 3 seconds with the defaults.
  sequence->AppendInterval(delay);
  sequence->Append(engine::UITweens::PunchScale(t, engine::Vector3::one() * targetScale, duration)
                       ->SetLoops(loops));
  // Linked to the target's lifetime, not this component's, since an authored target may sit on
  // another object.
  sequence->SetLoops(-1)->SetAutoKill(false)->SetUpdate(true)->SetLink(t->lifetime());
}

}  // namespace game
