/*
 * Runs the fades that show and hide a UI element. Setup has to succeed first, because the fade and
 * input methods return early without a canvas group. A show or hide stops the running fade, then
 * sets alpha at once or starts a new fade; both ways end in OnShowFinished or OnHideFinished,
 * which raise the events.
 */
#include "game/ui/UIElement.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/UITweens.h"
#include "game/ui/UIDirector.h"

namespace game {

using engine::tween::Kill;

bool UIElement::Setup(UIDirector* director) {
  owner = director;
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) {
    engine::Log::Error(std::string(kindLabel()) + gameObject()->name +
                       " doesn't have canvas group.");
    return false;
  }
  // Runs only once the canvas group is found, so overrides can use it.
  OnSetup();
  return true;
}

bool UIElement::IsVisible() const { return gameObject()->activeSelf(); }

bool UIElement::IsInteractable() const {
  return IsVisible() && canvasGroup && canvasGroup->interactable;
}

void UIElement::Activate() { gameObject()->SetActive(true); }

void UIElement::SetInput(bool on) {
  if (!canvasGroup) return;
  canvasGroup->interactable = on;
  canvasGroup->blocksRaycasts = on;
}

void UIElement::StopFade() {
  if (canvasGroup) Kill(canvasGroup.get());
}

void UIElement::ShowAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  StopFade();
  if (!withAnimation) {
    canvasGroup->alpha = 1;
    OnShowFinished();
    return;
  }
  // A show starts from 0 even when it interrupts a half-finished hide, while a hide fades from the
  // current alpha.
  canvasGroup->alpha = 0;
  engine::UITweens::Fade(canvasGroup.get(), 1, fadeDuration())
      ->SetDelay(showDelay())
      ->SetUpdate(true)
      ->OnComplete([this] { OnShowFinished(); });
}

void UIElement::Hide(bool withAnimation) {
  // Input goes off before the fade, so a fading element takes no more clicks.
  SetInput(false);
  HideAnimation(withAnimation);
}

void UIElement::HideAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  StopFade();
  if (!withAnimation) {
    canvasGroup->alpha = 0;
    OnHideFinished();
    return;
  }
  engine::UITweens::Fade(canvasGroup.get(), 0, fadeDuration())->SetUpdate(true)->OnComplete([this] {
    OnHideFinished();
  });
}

void UIElement::OnShowFinished() { OnShown(); }

void UIElement::OnHideFinished() {
  // Switched off before the event, so OnHidden listeners already see IsVisible() return false.
  gameObject()->SetActive(false);
  OnHidden();
}

}  // namespace game
