/*
 * Shows the tutorial picture with a delayed fade and lets other code call it off through
 * KillTutorialShow.
 */
#include "game/screens/TutorialPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"
#include "game/ui/UIDirector.h"

namespace game {

SNIP_REGISTER_COMPONENT(TutorialPanel);

void TutorialPanel::describe(engine::FieldVisitor& v) {
  v.field("tutorial", tutorial);
  v.field("animator", animator);
}

void TutorialPanel::Show(bool withAnimation) {
  UIPanel::Show(withAnimation);
  if (!tutorial) return;
  LevelController* levels = StaticHelper::levelController;
  // A missing level controller counts as the first level.
  const bool firstLevel = !levels || levels->data.levelIndex == 0;
  engine::tween::Kill(tutorial.get());
  tutorial->alpha = 0;
  engine::UITweens::Fade(tutorial.get(), 1, PICTURE_FADE)
      ->SetDelay(firstLevel ? FIRST_LEVEL_DELAY : LATER_LEVEL_DELAY)
      ->SetUpdate(true);
  tutorialAppearing = true;
}

void TutorialPanel::Hide(bool withAnimation) { UIPanel::Hide(withAnimation); }

void TutorialPanel::KillTutorialShow() {
  // The flag is raised by Show and cleared here, so a second call does nothing. It stays up after
  // the fade-in ends, so a fully shown picture is faded out as well.
  if (!tutorialAppearing) return;
  tutorialAppearing = false;
  if (!tutorial) return;
  engine::tween::Kill(tutorial.get());
  // Killed during its delay, the picture is still at alpha 0 and needs no fade.
  if (tutorial->alpha > 0) engine::UITweens::Fade(tutorial.get(), 0, PICTURE_FADE)->SetUpdate(true);
}

void TutorialPanel::DebugShow() {
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel<TutorialPanel>(true);
}

}  // namespace game
