/*
 * Shows a hint once the player has been idle for a set time. Awake subscribes to level loading and
 * switches the object off, so Update counts only after the object is activated from elsewhere. A
 * level load restarts the count, Update calls Show when it reaches showDelay, and OnPlayerInput
 * leads to Hide. Both Show and Hide stop the count.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "game/services/OrlecSdk.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"

namespace game {

SNIP_REGISTER_COMPONENT(TutorialController);

void TutorialController::describe(engine::FieldVisitor& v) {
  v.field("canvasGroup", canvasGroup);
  v.field("animator", animator);
  v.field("counting", counting);
}

void TutorialController::Awake() {
  if (LevelController* levels = StaticHelper::levelController) {
    levels_ = levels;
    loadedToken_ = levels->OnLevelLoaded.Add([this] { OnLevelLoaded(); });
  }
  if (canvasGroup) canvasGroup->alpha = 0;
  showDelay = OrlecSdk::GameConfig().tutorial_delay;
  gameObject()->SetActive(false);
}

void TutorialController::OnDestroy() {
  if (LevelController* levels = levels_) levels->OnLevelLoaded.Remove(loadedToken_);
}

void TutorialController::OnLevelLoaded() {
  noInputTimer = 0;
  counting = true;
  LevelController* levels = levels_;
  // With a configured value of 3, level index 2 keeps the hint and index 3 switches it off.
  if (levels && levels->data.levelIndex >= OrlecSdk::GameConfig().no_tutorial_after_level)
    gameObject()->SetActive(false);
}

void TutorialController::Update() {
  if (!counting) return;
  noInputTimer += engine::Time::deltaTime;
  if (noInputTimer >= showDelay) Show();
}

void TutorialController::Show() {
  if (animator) animator->SetActive(true);
  if (canvasGroup) {
    // A fade-out still running would pull the alpha the other way.
    engine::tween::Kill(canvasGroup.get());
    engine::UITweens::Fade(canvasGroup.get(), 1, FADE_DURATION)->SetUpdate(true);
  }
  counting = false;
}

void TutorialController::Hide() {
  counting = false;
  if (!canvasGroup) {
    if (animator) animator->SetActive(false);
    return;
  }
  engine::tween::Kill(canvasGroup.get());
  // The callback holds its own reference to the hint instead of this component, and switches the
  // hint off only when the fade has ended.
  engine::Ref<engine::GameObject> hint = animator;
  engine::UITweens::Fade(canvasGroup.get(), 0, FADE_DURATION)->SetUpdate(true)->OnComplete([hint] {
    if (engine::GameObject* object = hint) object->SetActive(false);
  });
}

void TutorialController::OnPlayerInput() { Hide(); }

}  // namespace game
