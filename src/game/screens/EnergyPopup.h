/*
 * Declares the popup that shows energy against its maximum and offers a rewarded video for more.
 * Its public widget references are handed out through describe, while the private part holds the
 * subscription to the energy controller. Setup must run before the popup can react to energy
 * events, and destruction undoes that subscription.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/EnergyController.h"
#include "game/ui/AdFetchSpinner.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UITextTimer.h"

namespace game {

// Out of energy: current over maximum, a countdown to full and a video that refills. Queued by
// the game controller when play is touched without energy.
class EnergyPopup : public UIPopup {
 public:
  // Used both for the spinner and for the rewarded video, so the two refer to the same placement.
  static constexpr const char* AD_PLACEMENT = "ad_rewarded_restore_energy";
  static constexpr int MAX_VISUAL_PIECES = 100;
  static constexpr float PIECES_SPREAD = 1;

  engine::Ref<engine::GameObject> popup;
  engine::Ref<engine::RectTransform> refillButton;
  engine::Ref<engine::Button> exitButton;
  engine::Ref<UITextTimer> refillTimeLabel;
  engine::Ref<engine::Text> refillAmountLabel;
  engine::Ref<engine::Text> currentEnergyLabel;
  engine::Ref<engine::Image> currentEnergyFill;
  engine::Ref<AdFetchSpinner> spinner;
  // One-shot: set when a video is rewarded, cleared by Show or by the redraw that animates the
  // bar.
  bool animateNextEnergyAdd = false;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;
  void OnSetup() override;
  void Show(bool withAnimation) override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  void UpdateView(const EnergyController::Data& data, const EnergyController::Config& config);
  // Must be called again whenever energy or its time stamp changes, as the countdown is computed
  // once from the values passed in.
  void InitTimer(const EnergyController::Data& data, const EnergyController::Config& config);
  void OnTimerTick();
  void OnTimerEnd();
  void OnExitButton();
  void OnRefillButton();
  void OnAdOK();

 private:
  void OnEnergyGainTimer();
  void OnEnergyChanged();
  void ActivateSpinner();

  // The tokens below are valid only for this controller.
  engine::Ref<EnergyController> subscribed_;
  engine::Event<>::Token gainToken_ = 0;
  engine::Event<>::Token changedToken_ = 0;
};

}  // namespace game
