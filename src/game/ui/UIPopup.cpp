/*
 * Shows a popup above its siblings and, on hiding, reports to the director before starting its own
 * fade.
 */
#include "game/ui/UIPopup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIDirector.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIPopup);

void UIPopup::Show(bool withAnimation) {
  Activate();
  SetInput(true);
  transform()->SetAsLastSibling();
  engine::tween::Kill(this);
  ShowAnimation(withAnimation);
}

void UIPopup::Hide(bool withAnimation) {
  SetInput(false);
  // Called while this popup is still active, so the director doesn't wait for the fade out.
  if (owner) owner->OnPopupClose();
  engine::tween::Kill(this);
  HideAnimation(withAnimation);
}

}  // namespace game
