/*
 * Shows a dot's state in two ways: one of two objects is switched on at once, and the dot's scale
 * follows with a bounce over a quarter of a second.
 */
#include "game/screens/customize/CustomizePageBubble.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(CustomizePageBubble);

void CustomizePageBubble::describe(engine::FieldVisitor& v) {
  v.field("activeBubble", activeBubble);
  v.field("inActiveBubble", inActiveBubble);
  v.field("button", button);
}

void CustomizePageBubble::SetActivated(bool active) {
  if (activeBubble) activeBubble->SetActive(active);
  if (inActiveBubble) inActiveBubble->SetActive(!active);
  // Ends the scale tween of an earlier call, which would otherwise pull against the new one during
  // quick page turns.
  engine::tween::Kill(transform());
  engine::UITweens::Scale(transform(), active ? ACTIVE_SCALE : 1.f, 0.25f)
      ->SetEase(engine::tween::Ease::OutBounce);
}

}  // namespace game
