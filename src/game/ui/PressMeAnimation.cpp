/*
 * Restarts an endless two-beat scale pulse whenever the component is enabled.
 */
#include "game/ui/PressMeAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(PressMeAnimation);

using engine::tween::Ease;

void PressMeAnimation::describe(engine::FieldVisitor& v) {
  v.field("delay", delay);
  v.field("maxScale", maxScale);
}

void PressMeAnimation::OnEnable() {
  engine::Transform* t = transform();
  engine::tween::Kill(t);
  // Comes after the kill, as an interrupted tween could leave the scale between beats.
  t->setLocalScale(engine::Vector3::one());
  // The id is shared by all instances, so this must run before the new sequence takes it.
  engine::tween::Kill(TWEEN_ID);
  auto pulse = engine::tween::Sequence();
  pulse->SetId(TWEEN_ID);
  // Part of the loop: with the defaults a round lasts 0.4 + 0.75 = 1.15 seconds.
  pulse->AppendInterval(delay);
  pulse->Append(engine::UITweens::Scale(t, maxScale, 0.2f)->SetEase(Ease::OutQuart));
  pulse->Append(engine::UITweens::Scale(t, 1, 0.15f)->SetEase(Ease::InQuad));
  pulse->Append(engine::UITweens::Scale(t, maxScale, 0.15f)->SetEase(Ease::OutQuart));
  pulse->Append(engine::UITweens::Scale(t, 1, 0.25f)->SetEase(Ease::InOutQuad));
  pulse->SetLoops(-1, engine::tween::LoopType::Restart)->SetUpdate(true)->SetLink(t->lifetime());
}

}  // namespace game
