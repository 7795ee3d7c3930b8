#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace game {

class AdFetchSpinner;
class TargetVisualData;

// The level-complete screen. It fills the can-unlock meter by a random step after every win and
// offers the can for a video once the meter is full; next goes back to the main menu with the
// next level built, restart replays the level just won, and with three keys the chest room
// takes the place of both. It grants no currency itself.
//
// The next, get-it and no-thanks buttons are bound through their own fields; the restart and
// chest room objects carry their buttons.
class GameWin : public UIPanel {
 public:
  static constexpr const char* KEY_CAN_UNLOCK_NEXT_CAN = "CAN_UNLOCK_NEXT_CAN_KEY";
  static constexpr const char* KEY_CAN_UNLOCK_LAST_3_CANS = "CAN_UNLOCK_LAST_3_CANS";
  static constexpr const char* UNLOCK_CAN_PLACEMENT = "ad_rewarded_unlock_can";
  static constexpr const char* RESTART_INTERSTITIAL = "ad_interstitial_level_restarted";

  std::vector<engine::Ref<engine::GameObject>> objectsToAnimate;
  engine::Ref<AdFetchSpinner> adFetchSpinner;
  engine::Ref<engine::GameObject> nextButtonView;
  engine::Ref<engine::GameObject> canOpenView;
  engine::Ref<engine::GameObject> canView;
  engine::Ref<engine::Image> canMask;
  engine::Ref<engine::Text> canProgress;
  engine::Ref<engine::GameObject> unlockedVisual;
  engine::Ref<engine::GameObject> coverCan;
  engine::Ref<engine::GameObject> upcommingCan;
  engine::Ref<engine::GameObject> unlockParticles;
  engine::Ref<engine::CanvasGroup> noThanks;
  engine::Ref<engine::GameObject> chestRoomButton;
  engine::Ref<engine::GameObject> restartButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> getItButton;
  engine::Ref<engine::Button> noThanksButton;
  // Seconds after the show at which the pop-in has settled enough for the meter to fill.
  float meterStartDelay = 0.8f;

  bool showGems = false;
  std::shared_ptr<TargetVisualData> toUnlock;
  float lastCanUnlockprogress = 0;
  float addCanUnlockProgress = 0;
  bool chestRoomAppear = false;

  void describe(engine::FieldVisitor& v) override;
  void OnSetup() override;
  void Show(bool withAnimation) override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  void OnCanAnimationCanPlay();
  bool ShouldShowCanView();
  // The can the meter fills toward; chooses and saves one when none is chosen.
  std::shared_ptr<TargetVisualData> GetCanUnlock();
  void SetUnlockProgress(float progress);
  void PlayCanUnlockProgress(float start, float end, float delay);
  void ShowNextButton();
  void ShowCanUnlock();

  void OnNextButton();
  void OnRestartButton();
  void OnChestRoomButton();
  void OnGetItButton();
  void OnNoThanksButton();
  void OnAdOK();

 private:
  void BindButtons();
  void PrepareMeter();
  void DressCans();
  void SetMaskProgress(float progress);
  void SetSilhouette(float ratio);
  void SetPercent(int percent);
  std::shared_ptr<TargetVisualData> ChooseCan();
  bool HasChestRoom() const;
};

}  // namespace game
