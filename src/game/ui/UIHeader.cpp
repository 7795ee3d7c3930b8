/*
 * Shows a header, leaving one that is already up untouched so that its fade doesn't restart.
 */
#include "game/ui/UIHeader.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIHeader);

void UIHeader::Show(bool withAnimation, bool popover) {
  if (!canvasGroup) return;
  // Hide clears interactable at once, so a header still fading out passes this check and can be
  // shown again.
  if (canvasGroup->interactable && gameObject()->activeSelf()) return;
  Activate();
  SetInput(true);
  if (popover) transform()->SetAsLastSibling();
  ShowAnimation(withAnimation);
}

bool UIHeader::IsInteractable() const { return canvasGroup && canvasGroup->interactable; }

}  // namespace game
