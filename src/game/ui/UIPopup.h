#pragma once
#include "game/ui/UIElement.h"

namespace game {

// A dialog over the panels, shown one at a time through the director's queue. Hiding a popup
// drops the head of the queue and shows the next one.
class UIPopup : public UIElement {
 public:
  static constexpr float FADE_DURATION = 0.35f;
  static constexpr float SHOW_DELAY = 0.25f;

  virtual void Show(bool withAnimation);
  void Hide(bool withAnimation) override;

 protected:
  const char* kindLabel() const override { return "UI Popup "; }
  float fadeDuration() const override { return FADE_DURATION; }
  float showDelay() const override { return SHOW_DELAY; }
};

}  // namespace game
