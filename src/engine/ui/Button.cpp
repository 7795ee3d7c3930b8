/*
 * Passes a routed click on to onClick if the button is interactable then.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick();
}

}  // namespace engine
