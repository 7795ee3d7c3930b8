/*
 * Shows a signed amount on a label that rises, fades and destroys its own object.
 */
#include "game/screens/EnergyFloat.h"

#include <cstdlib>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(EnergyFloat);

void EnergyFloat::describe(engine::FieldVisitor& v) {
  v.field("label", label);
  v.field("group", group);
  v.field("rise", rise);
}

// The fade runs from 0.5 to 0.85 seconds, so the label is invisible before the one-second rise
// ends and destroys it.
void EnergyFloat::Start() {
  // Real time: the label rises while the swipe's slow motion runs.
  if (group) engine::UITweens::Fade(group.get(), 0, 0.35f)->SetDelay(0.5f)->SetUpdate(true);
  engine::GameObject* self = gameObject();
  engine::UITweens::BlendableLocalMoveBy(transform(), {0, rise, 0}, 1)
      ->SetUpdate(true)
      ->OnComplete([self] { engine::Destroy(self); });
}

// The sign is written separately from the magnitude: -3 gives "-3", 3 gives "+3" and 0 gives "+0".
void EnergyFloat::SetValue(int amount) {
  if (label) label->text = std::string(amount < 0 ? "-" : "+") + std::to_string(std::abs(amount));
}

}  // namespace game
