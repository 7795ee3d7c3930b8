/*
 * Shows the gem total as a number that may lag behind the saved one. Show normally jumps to the
 * saved total, as does UpdateValue, while AddAmount climbs towards it; the label is always written
 * from visualAmount. Without a game controller the saved total counts as 0.
 */
#include "game/screens/GemsHeader.h"

#include <algorithm>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "game/services/StaticHelper.h"

namespace game {

SNIP_REGISTER_COMPONENT(GemsHeader);

void GemsHeader::describe(engine::FieldVisitor& v) {
  v.field("gemsLabel", gemsLabel);
  v.field("noUpdateNext", noUpdateNext);
}

void GemsHeader::Show(bool withAnimation, bool popover) {
  UIHeader::Show(withAnimation, popover);
  if (noUpdateNext) {
    noUpdateNext = false;
    return;
  }
  SetValue(SavedTotal(), false);
}

void GemsHeader::ShowAnimation(bool) {
  if (!canvasGroup) return;
  StopFade();
  canvasGroup->alpha = 1;
  OnShowFinished();
}

void GemsHeader::HideAnimation(bool) {
  if (!canvasGroup) return;
  StopFade();
  canvasGroup->alpha = 0;
  OnHideFinished();
}

void GemsHeader::SetValue(int value, bool) {
  visualAmount = value;
  WriteLabel();
}

void GemsHeader::UpdateValue() { SetValue(SavedTotal(), false); }

void GemsHeader::AddAmount(int amount, bool) {
  // With 95 shown, 10 landing and 100 saved, the label stops at 100.
  visualAmount = std::min(visualAmount + amount, SavedTotal());
  WriteLabel();
}

int GemsHeader::SavedTotal() {
  GameController* controller = StaticHelper::gameController;
  return controller ? controller->data.gems : 0;
}

void GemsHeader::WriteLabel() {
  if (gemsLabel) gemsLabel->text = std::to_string(visualAmount);
}

}  // namespace game
