/*
 * Shows the energy popup and keeps its label, fill bar and countdown in step with the energy
 * controller. OnSetup subscribes to that controller, and from then on energy events, the label's
 * own timer and a return of focus lead to a redraw or a hide. UpdateView draws the amounts, while
 * InitTimer works out the seconds left until energy is full. The refill button plays a rewarded
 * video, whose result either hands the reward to the game controller and closes the popup or
 * starts the spinner again. The one-shot flag animateNextEnergyAdd makes the next redraw tween the
 * bar instead of setting it.
 */
#include "game/screens/EnergyPopup.h"

#include <algorithm>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/services/DataUtils.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecLocalizedUIText.h"
#include "game/services/OrlecSdk.h"
#include "game/services/StaticHelper.h"
#include "game/screens/EnergyHeader.h"
#include "game/ui/DialogBoxPop.h"
#include "game/ui/UIDirector.h"

namespace game {

SNIP_REGISTER_COMPONENT(EnergyPopup);

using engine::tween::Ease;

namespace {

constexpr float kPopDuration = 0.5f;
constexpr float kFillDuration = 0.25f;

// Returns the text unchanged when the token is absent, so a translation without a placeholder
// still displays. With a reward of 5, "GET +{0}" becomes "GET +5".
std::string ReplaceFirst(std::string text, const std::string& token, const std::string& value) {
  if (const auto at = text.find(token); at != std::string::npos)
    text.replace(at, token.size(), value);
  return text;
}

}  // namespace

// Hands the visitor the references under their names. The animation flag and the subscription
// tokens stay out because they are runtime state.
void EnergyPopup::describe(engine::FieldVisitor& v) {
  v.field("popup", popup);
  v.field("refillButton", refillButton);
  v.field("exitButton", exitButton);
  v.field("refillTimeLabel", refillTimeLabel);
  v.field("refillAmountLabel", refillAmountLabel);
  v.field("currentEnergyLabel", currentEnergyLabel);
  v.field("currentEnergyFill", currentEnergyFill);
  v.field("spinner", spinner);
}

// Binds only the popup's own widgets, each of which may be unset. The energy controller is bound
// later, in OnSetup.
void EnergyPopup::Awake() {
  if (exitButton) exitButton->onClick.Add([this] { OnExitButton(); });
  if (refillButton)
    if (auto* button = refillButton->GetComponent<engine::Button>())
      button->onClick.Add([this] { OnRefillButton(); });
  if (refillTimeLabel) {
    refillTimeLabel->OnTimerTick.Add([this] { OnTimerTick(); });
    refillTimeLabel->OnTimerUp.Add([this] { OnTimerEnd(); });
  }
}

void EnergyPopup::OnSetup() {
  UIPopup::OnSetup();
  if (EnergyController* energy = StaticHelper::energyController) {
    // Keeps the very controller that issued the tokens, so OnDestroy removes them from the same
    // object even if StaticHelper points elsewhere by then.
    subscribed_ = energy;
    gainToken_ = energy->OnEnergyGainTimer.Add([this] { OnEnergyGainTimer(); });
    changedToken_ = energy->OnEnergyChanged.Add([this] { OnEnergyChanged(); });
  }
  if (spinner) spinner->SetAdId(AD_PLACEMENT);
}

// The handlers capture a bare this, so they must leave the controller before the popup goes away;
// otherwise the next energy event would call into a destroyed object.
void EnergyPopup::OnDestroy() {
  if (EnergyController* energy = subscribed_) {
    energy->OnEnergyGainTimer.Remove(gainToken_);
    energy->OnEnergyChanged.Remove(changedToken_);
  }
}

void EnergyPopup::Show(bool withAnimation) {
  UIPopup::Show(withAnimation);
  if (UIDirector* director = StaticHelper::uiDirector)
    if (auto* header = director->GetHeader<EnergyHeader>()) header->Show(false, true);
  // Cleared before UpdateView, so a flag left over from an earlier reward cannot animate the bar
  // on opening.
  animateNextEnergyAdd = false;
  EnergyController* energy = StaticHelper::energyController;
  if (energy) {
    UpdateView(energy->data, energy->config);
    InitTimer(energy->data, energy->config);
  }
  ActivateSpinner();
  // The refill button is shown only when a controller exists and its config enables the video.
  if (refillButton)
    refillButton->gameObject()->SetActive(energy && energy->config.energyVideoEnabled);
  Audio* audio = StaticHelper::audio;
  if (audio && audio->energyPopupOpen) audio->energyPopupOpen->Play();
}

void EnergyPopup::ShowAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  StopFade();
  canvasGroup->alpha = 1;
  // The pop-in may yield no tween, so the elastic ease is applied only when one comes back.
  // OnShowFinished is handed over as the completion callback.
  if (auto grow = PopInDialogBox(popup ? popup->transform() : nullptr, withAnimation, kPopDuration,
                                 [this] { OnShowFinished(); }))
    grow->SetEase(Ease::OutElastic, 1, 2.3f);
}

// Ignores the animation flag: the popup disappears at once and reports the hide as finished in the
// same call.
void EnergyPopup::HideAnimation(bool) {
  if (!canvasGroup) return;
  StopFade();
  canvasGroup->alpha = 0;
  OnHideFinished();
}

void EnergyPopup::UpdateView(const EnergyController::Data& data,
                             const EnergyController::Config& config) {
  if (refillAmountLabel)
    refillAmountLabel->text =
        ReplaceFirst(OrlecLocalizedUIText::SafeGetText("get_plus_n", "GET +{0}"), "{0}",
                     std::to_string(config.energyVideoReward));
  if (currentEnergyLabel)
    currentEnergyLabel->text =
        std::to_string(data.energyCurrent) + " / " + std::to_string(config.energyMax);
  if (!currentEnergyFill) return;
  // The casts avoid integer division: 3 of 5 gives 0.6, not 0. Energy above the maximum clamps to
  // a full bar, and a maximum of zero or less gives an empty one without dividing.
  const float fill = config.energyMax > 0 ? std::clamp(static_cast<float>(data.energyCurrent) /
                                                           static_cast<float>(config.energyMax),
                                                       0.f, 1.f)
                                          : 0.f;
  // A fill tween still running from an earlier redraw would overwrite the new amount, so it is
  // stopped on both paths.
  engine::tween::Kill(currentEnergyFill.get());
  if (!animateNextEnergyAdd) {
    currentEnergyFill->fillAmount = fill;
    return;
  }
  // Consumed here, so only one redraw is animated and the following ones set the bar directly.
  animateNextEnergyAdd = false;
  engine::UITweens::FillAmount(currentEnergyFill.get(), fill, kFillDuration)
      ->SetEase(Ease::OutBounce)
      ->SetUpdate(true);
}

void EnergyPopup::InitTimer(const EnergyController::Data& data,
                            const EnergyController::Config& config) {
  if (!refillTimeLabel) return;
  // A negative lastTimeStamp means there is nothing to count down from, so the label is hidden.
  if (data.lastTimeStamp < 0) {
    refillTimeLabel->gameObject()->SetActive(false);
    return;
  }
  refillTimeLabel->gameObject()->SetActive(true);
  int minutesPerUnit = 0;
  if (EnergyController* energy = StaticHelper::energyController)
    minutesPerUnit = energy->GetMinutesPerSingleEnergy();
  // Seconds until full: the stamp plus the time for all missing units, less the present time. With
  // a stamp of 1000, 5 minutes per unit, 7 of 10 energy and a present time of 1100, that is 1000 +
  // 5 * 3 * 60 - 1100 = 800. The casts come first so that the sum and product are computed in 64
  // bits.
  const long long untilFull =
      static_cast<long long>(data.lastTimeStamp) +
      static_cast<long long>(minutesPerUnit) * (config.energyMax - data.energyCurrent) * 60 -
      DataUtils::GetTimestamp();
  refillTimeLabel->InitTimer(static_cast<float>(untilFull));
}

// Recomputes the energy before drawing it. The countdown is left running, since this is called
// from its own tick.
void EnergyPopup::OnTimerTick() {
  EnergyController* energy = StaticHelper::energyController;
  if (!energy) return;
  energy->CalculateEnergyGained();
  UpdateView(energy->data, energy->config);
}

void EnergyPopup::OnTimerEnd() { Hide(true); }

void EnergyPopup::OnEnergyGainTimer() {
  if (IsVisible() && OrlecConfigAccess::IsEnergyPopupAutoHide()) Hide(true);
}

// With auto-hide on, a change closes the popup rather than redrawing it. Otherwise both the
// amounts and the countdown are renewed, because the time to full depends on the current energy.
void EnergyPopup::OnEnergyChanged() {
  if (!IsVisible()) return;
  if (OrlecConfigAccess::IsEnergyPopupAutoHide()) {
    Hide(true);
    return;
  }
  if (EnergyController* energy = subscribed_) {
    UpdateView(energy->data, energy->config);
    InitTimer(energy->data, energy->config);
  }
}

// Time may have passed while the application was in the background, so the gain is computed first
// and the countdown is then rebuilt from the new data.
void EnergyPopup::OnApplicationFocus(bool focus) {
  if (!focus) return;
  if (EnergyController* energy = StaticHelper::energyController) {
    energy->CalculateEnergyGained();
    UpdateView(energy->data, energy->config);
    InitTimer(energy->data, energy->config);
  }
}

void EnergyPopup::OnExitButton() { Hide(true); }

void EnergyPopup::OnRefillButton() {
  // The video can outlast the popup, so the callback holds a reference rather than a bare this and
  // gives up if it has become null.
  engine::Ref<EnergyPopup> self = this;
  OrlecSdk::Sdk().ShowRewarded(AD_PLACEMENT, [self](bool rewarded) {
    EnergyPopup* popup = self;
    if (!popup) return;
    if (rewarded)
      popup->OnAdOK();
    else
      popup->ActivateSpinner();
  });
}

void EnergyPopup::OnAdOK() {
  // Set before the reward is handed over, so a redraw caused by the new energy can already use it.
  animateNextEnergyAdd = true;
  EnergyController* energy = StaticHelper::energyController;
  GameController* controller = StaticHelper::gameController;
  if (energy && controller)
    controller->SpawnUIEnergy(energy->config.energyVideoReward, refillButton.get(),
                              MAX_VISUAL_PIECES, PIECES_SPREAD);
  Hide(true);
  ActivateSpinner();
}

void EnergyPopup::ActivateSpinner() {
  if (spinner) spinner->Activate();
}

}  // namespace game
