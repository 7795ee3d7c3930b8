/*
 * Offers one ball skin, shown in a closed chest, in return for a rewarded video. Show resets the
 * widgets left over from an earlier visit, schedules the watch and decline buttons and picks the
 * reward. An earned video leads to WatchAdOK, which opens the chest, grants the ball and later
 * enables the next button; declining, a missing video and a failed one go to Close. Close hands
 * over to GameWin and grants nothing itself, so the ball must be given before it runs.
 */
#include "game/screens/ChestPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecSdk.h"
#include "game/services/StaticHelper.h"
#include "game/screens/GameWin.h"
#include "game/screens/ScreenSound.h"
#include "game/screens/ScreenTweens.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UIFeedback.h"
#include "game/unlocks/BallVisual.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/UnlockController.h"

namespace game {

SNIP_REGISTER_COMPONENT(ChestPanel);

namespace {
namespace tween = engine::tween;

// Delays and durations are in seconds; this delay counts from Show, the tap-to-continue one from
// WatchAdOK.
constexpr float WATCH_BUTTON_DELAY = 1.f;
constexpr float WATCH_BUTTON_POP = 0.5f;
constexpr float NO_THANKS_FADE = 0.5f;
constexpr float TAP_TO_CONTINUE_DELAY = 3.f;
constexpr float TAP_TO_CONTINUE_FADE = 0.25f;
constexpr float BALL_SHRINK = 0.25f;

// Switches input only; callers hide or reveal the group through its alpha or scale.
void SetGroup(engine::CanvasGroup* group, bool on) {
  if (!group) return;
  group->interactable = on;
  group->blocksRaycasts = on;
}

}  // namespace

void ChestPanel::describe(engine::FieldVisitor& v) {
  v.field("animator", animator);
  v.field("watchAdButton", watchAdButton);
  v.field("nextButton", nextButton);
  v.field("noThanksButton", noThanksButton);
  v.field("tapToContinueText", tapToContinueText);
  v.field("ballMeshRenderer", ballMeshRenderer);
}

void ChestPanel::OnSetup() {
  UIPanel::OnSetup();
  engine::Ref<ChestPanel> self(this);
  // Each handler keeps a Ref and tests it on the click, so a click that comes after the panel is
  // gone does nothing.
  auto bind = [self](engine::GameObject* object, void (ChestPanel::*handler)()) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
      button->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(watchAdButton ? watchAdButton->gameObject() : nullptr, &ChestPanel::OnWatchAdButton);
  bind(noThanksButton ? noThanksButton->gameObject() : nullptr, &ChestPanel::OnNoThanksButton);
  bind(nextButton ? nextButton->gameObject() : nullptr, &ChestPanel::OnNextButton);
}

// Prefers the ball's parent, so scaling the slot leaves the ball's own scale alone; a ball without
// a parent is its own slot.
engine::Transform* ChestPanel::BallSlot() const {
  if (!ballMeshRenderer) return nullptr;
  engine::Transform* ball = ballMeshRenderer->transform();
  return ball->parent() ? ball->parent() : ball;
}

void ChestPanel::Show(bool withAnimation) {
  UIPanel::Show(withAnimation);
  // HideAnimation shrinks the slot to zero, so a panel shown again must stop that tween and
  // restore the size.
  if (engine::Transform* slot = BallSlot()) {
    tween::Kill(slot);
    slot->setLocalScale(BALL_SCALE);
  }
  // OnWatchAdButton switches this group off, so input is restored here, while the zero scale keeps
  // the button unseen until its pop.
  if (watchAdButton) {
    SetGroup(watchAdButton.get(), true);
    tween::Kill(watchAdButton->transform());
    watchAdButton->transform()->setLocalScale(engine::Vector3::zero());
  }
  if (nextButton) nextButton->interactable = false;
  if (tapToContinueText) {
    tween::Kill(tapToContinueText.get());
    tapToContinueText->alpha = 0;
  }
  dontShowNoThanksButton = false;
  if (noThanksButton) {
    tween::Kill(noThanksButton.get());
    noThanksButton->alpha = 0;
    SetGroup(noThanksButton.get(), false);
  }
  engine::Ref<ChestPanel> self(this);
  tween::DelayedCall(
      WATCH_BUTTON_DELAY,
      [self] {
        if (self) self->ShowWatchAdButton();
      },
      true)
      ->SetTarget(this);
  // Counts from Show as well, not from the arrival of the watch button.
  tween::DelayedCall(
      OrlecSdk::GameConfig().chest_no_thanks_delay,
      [self] {
        if (self) self->ShowNoThanksButton();
      },
      true)
      ->SetTarget(this);
  reward = PickReward();
  SetupRewardData();
  ScreenSound::Play(&Audio::chestAppear);
}

// WatchAdOK raises numChestsOpened and declining does not, so a declined chest does not advance
// the number used for the lookup. The result may be null, which SetupRewardData and WatchAdOK both
// check for.
std::shared_ptr<BallVisualData> ChestPanel::PickReward() const {
  UnlockController* unlocks = StaticHelper::unlockController;
  GameController* game = StaticHelper::gameController;
  if (!unlocks) return nullptr;
  return unlocks->balls.GetUnlockForPageType(UnlockPageType::LuckyBox,
                                             game ? game->data.numChestsOpened : 0);
}

void ChestPanel::SetupRewardData() {
  engine::Log::Info(std::string("Reward: ") + (reward ? reward->name : std::string("none")));
  if (ballMeshRenderer)
    if (auto* visual = ballMeshRenderer->gameObject()->GetComponent<BallVisual>())
      visual->ApplyVisualData(reward.get());
  if (animator) animator->SetBool("LockedAxis", reward && reward->animatorLockedAxis);
}

void ChestPanel::ShowWatchAdButton() {
  if (!watchAdButton) return;
  ScreenTweens::Pop(watchAdButton->transform(), 1, WATCH_BUTTON_POP, 0);
}

// The flag covers a tap on the watch button before this delayed call fires: without it the decline
// button would come back after OnWatchAdButton had hidden it.
void ChestPanel::ShowNoThanksButton() {
  if (dontShowNoThanksButton || !noThanksButton) return;
  tween::Kill(noThanksButton.get());
  engine::UITweens::Fade(noThanksButton.get(), 1, NO_THANKS_FADE)->SetUpdate(true);
  SetGroup(noThanksButton.get(), true);
}

// Show disabled the next button, so a tap cannot leave the opening chest until this runs.
void ChestPanel::ShowTapToContinue() {
  if (nextButton) nextButton->interactable = true;
  if (tapToContinueText)
    engine::UITweens::Fade(tapToContinueText.get(), 1, TAP_TO_CONTINUE_FADE)->SetUpdate(true);
}

// Both offers are withdrawn before the video is requested, so neither can be tapped again while it
// plays.
void ChestPanel::OnWatchAdButton() {
  dontShowNoThanksButton = true;
  if (noThanksButton) {
    tween::Kill(noThanksButton.get());
    noThanksButton->alpha = 0;
    SetGroup(noThanksButton.get(), false);
  }
  if (watchAdButton) {
    // A pop still running would scale the button up again after the reset.
    tween::Kill(watchAdButton->transform());
    watchAdButton->transform()->setLocalScale(engine::Vector3::zero());
    SetGroup(watchAdButton.get(), false);
  }
  ScreenSound::Play(&Audio::uiClick);
  UIFeedback::ButtonPulse();
  if (!OrlecSdk::Sdk().IsRewardedAvailable(OPEN_CHEST_PLACEMENT)) {
    Close();
    return;
  }
  engine::Ref<ChestPanel> self(this);
  OrlecSdk::Sdk().ShowRewarded(OPEN_CHEST_PLACEMENT, [self](bool rewardEarned) {
    if (!self) return;
    if (rewardEarned)
      self->WatchAdOK();
    else
      self->WatchAdBAD();
  });
}

// Grants the ball as soon as the video is earned, not on the continue tap, so the grant does not
// depend on the three-second wait. The counter rises even when there was no reward to give.
void ChestPanel::WatchAdOK() {
  if (animator) animator->SetTrigger("Open");
  ScreenSound::Play(&Audio::chestOpen);
  engine::Ref<ChestPanel> self(this);
  tween::DelayedCall(
      TAP_TO_CONTINUE_DELAY,
      [self] {
        if (self) self->ShowTapToContinue();
      },
      true)
      ->SetTarget(this);
  UnlockController* unlocks = StaticHelper::unlockController;
  if (unlocks && reward) {
    unlocks->SetUnlocked(*reward, true);
    unlocks->SetSelected(*reward, true);
  }
  if (GameController* game = StaticHelper::gameController) {
    ++game->data.numChestsOpened;
    game->SaveData();
  }
}

void ChestPanel::WatchAdBAD() { Close(); }

void ChestPanel::OnNoThanksButton() {
  if (noThanksButton) noThanksButton->interactable = false;
  ScreenSound::Play(&Audio::uiClick);
  UIFeedback::ButtonPulse();
  if (animator) animator->SetTrigger("No_Thanks");
  Close();
}

void ChestPanel::OnNextButton() {
  ScreenSound::Play(&Audio::uiClick);
  UIFeedback::ButtonPulse();
  Close();
}

void ChestPanel::Close() {
  ScreenSound::Play(&Audio::gameWinUI);
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel<GameWin>(true);
  if (GameController* game = StaticHelper::gameController) game->HideLevelCompleteParticles();
}

void ChestPanel::HideAnimation(bool withAnimation) {
  UIPanel::HideAnimation(withAnimation);
  if (engine::Transform* slot = BallSlot())
    engine::UITweens::Scale(slot, 0, BALL_SHRINK)->SetUpdate(true);
}

}  // namespace game
