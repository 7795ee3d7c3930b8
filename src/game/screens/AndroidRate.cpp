/*
 * Runs a rating dialog whose popup scales in and out while the underlay and the panel's alpha are
 * managed around it. Awake connects the stars and buttons, and OnSetup stores the underlay colour
 * that ShowAnimation later restores. A star click records the rating, repaints the row and enables
 * the rate button, which opens the store page, reports the rating and hides the panel.
 */
#include "game/screens/AndroidRate.h"

#include "engine/core/Log.h"
#include "engine/platform/AppLinks.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/tween/UITweens.h"
#include "game/services/OrlecTracker.h"
#include "game/ui/DialogBoxPop.h"
#include "game/ui/UIFeedback.h"

namespace game {

SNIP_REGISTER_COMPONENT(AndroidRate);

using engine::tween::Ease;

namespace {

constexpr float kPopDuration = 0.25f;

void ApplyPicture(engine::Image* image, const std::string& style) {
  // A style that throws is logged here, so the loop over the stars still reaches the remaining
  // ones.
  try {
    image->setStyle(style);
  } catch (const std::exception& e) {
    engine::Log::Error(image->gameObject()->path() + ": " + e.what());
  }
}

}  // namespace

void AndroidRate::describe(engine::FieldVisitor& v) {
  v.field("popup", popup);
  v.field("underlay", underlay);
  v.field("starFull", starFull);
  v.field("starEmpty", starEmpty);
  v.field("rateButton", rateButton);
  v.field("closeButton", closeButton);
  v.field("buttonEnabled", buttonEnabled);
}

void AndroidRate::Awake() {
  auto* row = gameObject()->GetComponentInChildren<engine::HorizontalLayoutGroup>(true);
  if (row) {
    bool colorTaken = false;
    for (engine::Transform* star : row->transform()->children()) {
      auto* image = star->gameObject()->GetComponentInChildren<engine::Image>(true);
      // The first picture found supplies the empty colour for the whole row; it must be read
      // before a click tints the stars white.
      if (image && !colorTaken) {
        emptyStarColor = image->color;
        colorTaken = true;
      }
      if (auto* button = star->gameObject()->GetComponent<engine::Button>())
        button->onClick.Add([this, star] { OnStarClicked(star); });
    }
  }
  if (rateButton) rateButton->onClick.Add([this] { OnRateButton(); });
  if (closeButton) closeButton->onClick.Add([this] { OnCloseButton(); });
}

void AndroidRate::OnSetup() {
  UIPanel::OnSetup();
  // Taken before a hide can fade the underlay to zero alpha, which would otherwise be stored as
  // its normal look.
  if (underlay) underlayColor = underlay->color;
}

void AndroidRate::ShowAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  if (underlay) {
    engine::tween::Kill(underlay.get());  // a hide still fading it out
    underlay->color = underlayColor;
  }
  StopFade();
  canvasGroup->alpha = 1;
  // The pop-in may return null, in which case there is no tween to give an ease.
  if (auto grow = PopInDialogBox(popup ? popup->transform() : nullptr, withAnimation, kPopDuration,
                                 [this] { OnShowFinished(); }))
    grow->SetEase(Ease::OutBack);
}

void AndroidRate::HideAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  StopFade();
  // With nothing to animate, the hide completes at once, so OnHideFinished is still called.
  if (!withAnimation || !popup) {
    canvasGroup->alpha = 0;
    OnHideFinished();
    return;
  }
  engine::Transform* box = popup->transform();
  // A pop-in still running would fight the shrink over the same scale.
  engine::tween::Kill(box);
  engine::UITweens::Scale(box, 0, kPopDuration)
      ->SetEase(Ease::InBack)
      ->SetUpdate(true)
      ->OnComplete([this] { OnHideFinished(); });
  if (underlay) engine::UITweens::Fade(underlay.get(), 0, kPopDuration)->SetUpdate(true);
}

void AndroidRate::OnStarClicked(engine::Transform* star) {
  // Clicking the third star gives index 2 and a rating of 3; indices 0 to 2 turn full and the rest
  // empty.
  int clicked = star->GetSiblingIndex();
  starsSelected = clicked + 1;
  engine::Transform* row = star->parent();
  for (int i = 0; i < row->childCount(); ++i) {
    auto* image = row->GetChild(i)->gameObject()->GetComponent<engine::Image>();
    if (!image) continue;
    if (i <= clicked) {
      ApplyPicture(image, starFull);
      image->color = engine::Color::white();
    } else {
      ApplyPicture(image, starEmpty);
      image->color = emptyStarColor;
    }
  }
  EnableRateButton();
  UIFeedback::Click();
  UIFeedback::ButtonPulse();
}

void AndroidRate::EnableRateButton() {
  if (!rateButton || rateButton->interactable) return;
  rateButton->interactable = true;
  if (auto* image = rateButton->gameObject()->GetComponent<engine::Image>())
    ApplyPicture(image, buttonEnabled);
}

void AndroidRate::OnRateButton() {
  engine::AppLinks::OpenStorePage();
  OrlecTracker::GameRateAndroid(starsSelected);
  Hide(true);
  UIFeedback::Click();
  UIFeedback::ButtonPulse();
}

void AndroidRate::OnCloseButton() {
  Hide(true);
  UIFeedback::Click();
  UIFeedback::ButtonPulse();
}

}  // namespace game
