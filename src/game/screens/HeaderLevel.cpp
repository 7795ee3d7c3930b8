/*
 * Builds the centre header's level text from a localized template each time LevelCreated is
 * called, and switches the header's visibility by setting alpha directly.
 */
#include "game/screens/HeaderLevel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "game/services/OrlecLocalizedUIText.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"

namespace game {

SNIP_REGISTER_COMPONENT(HeaderLevel);

void HeaderLevel::describe(engine::FieldVisitor& v) { v.field("levelLabel", levelLabel); }

void HeaderLevel::LevelCreated() {
  if (!levelLabel || !StaticHelper::levelController) return;
  std::string text = OrlecLocalizedUIText::SafeGetText("level_n", "LEVEL {0}");
  std::string number = std::to_string(StaticHelper::levelController->data.levelIndex + 1);
  // Replaces each {0} in the template, so index 11 turns "LEVEL {0}" into "LEVEL 12". The search
  // goes on from the inserted number and still ends, since a number never contains the
  // placeholder.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at))
    text.replace(at, 3, number);
  levelLabel->text = text;
}

void HeaderLevel::ShowAnimation(bool) {
  if (!canvasGroup) return;
  StopFade();
  canvasGroup->alpha = 1;
  OnShowFinished();
}

void HeaderLevel::HideAnimation(bool) {
  if (!canvasGroup) return;
  StopFade();
  canvasGroup->alpha = 0;
  OnHideFinished();
}

}  // namespace game
