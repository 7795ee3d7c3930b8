#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIPanel.h"

namespace game {

// A panel with a hint picture that appears a moment after the panel is entered.
class TutorialPanel : public UIPanel {
 public:
  static constexpr float PICTURE_FADE = 0.35f;
  static constexpr float FIRST_LEVEL_DELAY = 0.2f;
  static constexpr float LATER_LEVEL_DELAY = 2;

  engine::Ref<engine::CanvasGroup> tutorial;
  engine::Ref<engine::GameObject> animator;
  bool tutorialAppearing = false;

  void describe(engine::FieldVisitor& v) override;
  void Show(bool withAnimation) override;
  void Hide(bool withAnimation) override;

  void KillTutorialShow();
  void DebugShow();
};

}  // namespace game
