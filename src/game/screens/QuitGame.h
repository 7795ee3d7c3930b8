#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIPanel.h"

namespace game {

// Asks whether to leave the game; the device's back key closes it again.
class QuitGame : public UIPanel {
 public:
  engine::Ref<engine::RectTransform> popup;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void ShowAnimation(bool withAnimation) override;

  void OnBackButton();
  void OnYesButton();
  void OnNoButton();
  // Never on Android API level 28; elsewhere while the dialog is not already showing.
  bool CanShow() const;
};

}  // namespace game
