#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIPanel.h"

namespace game {

// The panel while a level is played: the level header, the keys header once keys matter, a
// restart button and, after repeated starts of the same level, a skip button that wins the
// level for a rewarded video. The skip button's object carries its button.
class Gameplay : public UIPanel {
 public:
  static constexpr const char* SKIP_PLACEMENT = "ad_rewarded_skip_level";
  static constexpr const char* RESTART_INTERSTITIAL = "ad_interstitial_level_restarted";
  static constexpr float SKIP_FADE = 0.5f;

  engine::Ref<engine::CanvasGroup> skipButton;
  engine::Ref<engine::RectTransform> skipButtonPos_Keys;
  engine::Ref<engine::RectTransform> skipButtonPos_NoKeys;
  engine::Ref<engine::Button> restartButton;

  void describe(engine::FieldVisitor& v) override;
  void OnSetup() override;
  void Show(bool withAnimation) override;

  void OnRestartButton();
  void OnSkipButton();
  // Offered once the level has been started more often than `show_skip_fail_count`.
  void CheckSkipButton();
  void ShowSkipButton();
  void HideSkipButton();
  void SkipOK();
  void SkipBAD() {}
};

}  // namespace game
