/*
 * Brings in the game-over panel piece by piece and sends the player back through BackToMainMenu on
 * restart. ShowAnimation pops the common objects, then opens the restart state, whose objects
 * follow with their own delays.
 */
#include "game/screens/GameOver.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "game/audio/Audio.h"
#include "game/screens/BackToMainMenu.h"
#include "game/screens/ScreenPopIn.h"
#include "game/screens/ScreenSound.h"

namespace game {

SNIP_REGISTER_COMPONENT(GameOver);

void GameOver::describe(engine::FieldVisitor& v) {
  v.field("objectsToAnimateAlways", objectsToAnimateAlways);
  v.field("restartState", restartState);
  v.field("objectsToAnimationRestart", objectsToAnimationRestart);
  v.field("continueState", continueState);
  v.field("noThanksButton", noThanksButton);
  v.field("restartButton", restartButton);
}

void GameOver::OnSetup() {
  UIPanel::OnSetup();
  if (restartButton) restartButton->onClick.Add([this] { OnRestartButton(); });
}

void GameOver::Show(bool withAnimation) { UIPanel::Show(withAnimation); }

void GameOver::ShowAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  canvasGroup->alpha = 1;
  // Each object starts 0.15 s after the one before, so the third begins at 0.3 s.
  for (size_t k = 0; k < objectsToAnimateAlways.size(); ++k)
    ScreenPopIn::Play(objectsToAnimateAlways[k], static_cast<float>(k) * ALWAYS_STAGGER,
                      withAnimation);
  StopFade();
  OpenState(false, withAnimation, RESTART_DELAY);
  // Runs on a fixed delay, whatever the number of objects or the animation flag, and is linked to
  // the canvas group's lifetime.
  engine::tween::DelayedCall(
      SHOWN_AFTER, [this] { OnShowFinished(); }, true)
      ->SetTarget(canvasGroup.get())
      ->SetLink(canvasGroup->lifetime());
}

void GameOver::HideAnimation(bool) {
  if (canvasGroup) canvasGroup->alpha = 0;
  OnHideFinished();
}

// The no-thanks button is hidden in either state. In the restart state the third object starts at
// 0.1 + 2 * 0.25 = 0.6 s.
void GameOver::OpenState(bool inContinue, bool withAnimation, float addedDelay) {
  if (continueState) continueState->SetActive(inContinue);
  if (restartState) restartState->SetActive(!inContinue);
  if (noThanksButton) noThanksButton->gameObject()->SetActive(false);
  if (inContinue) return;
  for (size_t k = 0; k < objectsToAnimationRestart.size(); ++k)
    ScreenPopIn::Play(objectsToAnimationRestart[k],
                      addedDelay + static_cast<float>(k) * RESTART_STAGGER, withAnimation);
}

void GameOver::OnRestartButton() {
  // Input is switched off first so a second tap cannot start the return twice.
  if (canvasGroup) canvasGroup->interactable = false;
  BackToMainMenu::Run(false);
  ScreenSound::Play(&Audio::uiClick);
}

}  // namespace game
