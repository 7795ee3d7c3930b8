#pragma once
#include "game/ui/UIElement.h"

namespace game {

// A bar at the top of the screen, in the left, centre or right location of the director or
// under the manual control of the screens that use it.
class UIHeader : public UIElement {
 public:
  static constexpr float FADE_DURATION = 0.5f;

  // Does nothing while the header is active and interactable; `popover` draws it above its
  // siblings.
  virtual void Show(bool withAnimation, bool popover);
  // The canvas group is interactable; unlike panels, the active flag is not consulted.
  bool IsInteractable() const;

 protected:
  const char* kindLabel() const override { return "UI Header "; }
  float fadeDuration() const override { return FADE_DURATION; }
  float showDelay() const override { return 0; }
};

}  // namespace game
