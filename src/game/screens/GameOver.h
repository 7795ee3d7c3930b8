#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIPanel.h"

namespace game {

// The panel after a failed level. It pops its parts in and offers restart, which goes back
// through the wipe to the main menu with the same level built again.
class GameOver : public UIPanel {
 public:
  static constexpr float ALWAYS_STAGGER = 0.15f;
  static constexpr float RESTART_STAGGER = 0.25f;
  static constexpr float RESTART_DELAY = 0.1f;
  static constexpr float SHOWN_AFTER = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> objectsToAnimateAlways;
  engine::Ref<engine::GameObject> restartState;
  std::vector<engine::Ref<engine::GameObject>> objectsToAnimationRestart;
  engine::Ref<engine::GameObject> continueState;
  engine::Ref<engine::CanvasGroup> noThanksButton;
  engine::Ref<engine::Button> restartButton;

  void describe(engine::FieldVisitor& v) override;
  void OnSetup() override;
  void Show(bool withAnimation) override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  // The game always opens the restart state; the continue state is only ever hidden.
  void OpenState(bool inContinue, bool withAnimation, float addedDelay);
  void OnRestartButton();
};

}  // namespace game
