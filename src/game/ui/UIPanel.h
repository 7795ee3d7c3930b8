#pragma once
#include "game/ui/UIElement.h"

namespace game {

// A full-screen screen. Entering one through the director hides every other panel.
class UIPanel : public UIElement {
 public:
  static constexpr float FADE_DURATION = 0.35f;
  static constexpr float SHOW_DELAY = 0.25f;

  virtual void Show(bool withAnimation);
  void Hide(bool withAnimation) override;

 protected:
  const char* kindLabel() const override { return "UI Panel "; }
  float fadeDuration() const override { return FADE_DURATION; }
  float showDelay() const override { return SHOW_DELAY; }
};

}  // namespace game
