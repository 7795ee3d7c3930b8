/*
 * Switches a panel's object and input on before it fades in, and its input off before it fades
 * out.
 */
#include "game/ui/UIPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIPanel);

void UIPanel::Show(bool withAnimation) {
  Activate();
  SetInput(true);
  // Covers tweens keyed to the panel itself; ShowAnimation stops the canvas group's fade.
  engine::tween::Kill(this);
  ShowAnimation(withAnimation);
}

void UIPanel::Hide(bool withAnimation) {
  SetInput(false);
  engine::tween::Kill(this);
  HideAnimation(withAnimation);
}

}  // namespace game
