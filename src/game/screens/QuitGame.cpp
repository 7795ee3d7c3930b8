/*
 * Drives the dialog that asks before quitting. Yes ends the application, while No and the back key
 * both hide the panel without animation. Update takes a back press only while the dialog is
 * visible, so at other times the press is left for the main menu.
 */
#include "game/screens/QuitGame.h"

#include "engine/platform/AppLinks.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/tween/UITweens.h"
#include "game/screens/AndroidRate.h"
#include "game/ui/DialogBoxPop.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UIFeedback.h"

namespace game {

SNIP_REGISTER_COMPONENT(QuitGame);

namespace {
constexpr int kApiLevelWithoutQuitDialog = 28;
constexpr float kPopDuration = 0.25f;
}  // namespace

void QuitGame::describe(engine::FieldVisitor& v) {
  v.field("popup", popup);
  v.field("yesButton", yesButton);
  v.field("noButton", noButton);
}

void QuitGame::Awake() {
  if (yesButton) yesButton->onClick.Add([this] { OnYesButton(); });
  if (noButton) noButton->onClick.Add([this] { OnNoButton(); });
}

void QuitGame::Update() {
  if (!IsVisible()) return;
  // A back press while the rate panel takes input is left to that panel.
  AndroidRate* rate = owner ? owner->GetPanel<AndroidRate>() : nullptr;
  if (rate && rate->IsInteractable()) return;
  if (world().service<engine::EventSystem>().TakeBackPress()) OnBackButton();
}

void QuitGame::OnBackButton() { OnNoButton(); }

void QuitGame::OnNoButton() {
  Hide(false);
  UIFeedback::Click();
}

void QuitGame::OnYesButton() { engine::AppLinks::QuitApplication(); }

void QuitGame::ShowAnimation(bool withAnimation) {
  // Without a canvas group nothing below runs: no click, no pop and no OnShowFinished from here.
  if (!canvasGroup) return;
  UIFeedback::Click();
  // A fade still running would overwrite the alpha set next, so it is stopped first.
  StopFade();
  canvasGroup->alpha = 1;
  // The result is tested because there may be no tween to ease.
  if (auto grow = PopInDialogBox(popup ? popup->transform() : nullptr, withAnimation, kPopDuration,
                                 [this] { OnShowFinished(); }))
    grow->SetEase(engine::tween::Ease::OutBack);
}

bool QuitGame::CanShow() const {
  // Tests for this one level only: 27 and 29 still get the dialog.
  if (engine::AppLinks::AndroidApiLevel() == kApiLevelWithoutQuitDialog) return false;
  return !IsVisible();
}

}  // namespace game
