/*
 * Names the object to tap next on the reward screens of a win; it only reads their state and
 * leaves the tap to the caller. NextTap asks the screens in a fixed order and the first visible
 * one answers, with a name or with WAIT. A result of nullopt means that no reward screen stands in
 * the way. Buttons that start a video are named only when one is available for their placement.
 */
#include "game/flow/AutoplayRewards.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/ChestItem.h"
#include "game/screens/ChestPanel.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/GameWin.h"
#include "game/screens/LuckyBox.h"
#include "game/screens/NewBallPopup.h"
#include "game/services/OrlecSdk.h"
#include "game/ui/UIDirector.h"

namespace game {
namespace {

// Autoplay takes an empty name as a screen that is up but not ready: it taps nothing and asks
// again later, without moving on to the win screen's own buttons.
const std::string WAIT;

bool VideoReady(const std::string& placement) {
  return OrlecSdk::Sdk().IsRewardedAvailable(placement);
}

// Popped in to full size: buttons wait at scale 0 until they are offered.
bool Shown(const engine::Component* part) {
  return part && part->gameObject()->activeInHierarchy() &&
         part->transform()->localScale().x > 0.99f;
}

bool Pressable(const engine::Button* button) {
  return Shown(button) && button->isActiveAndEnabled() && button->IsInteractable();
}

// Canvas groups can fade as well as scale, so the group must also be almost opaque before its
// button counts as ready.
bool Pressable(const engine::CanvasGroup* group) {
  if (!group || !Shown(group)) return false;
  const auto* button = group->GetComponent<engine::Button>();
  return group->interactable && group->alpha > 0.99f && button && button->IsInteractable();
}

std::string ChestRoomTap(const ChestRoom& room) {
  // While the popup is active it alone decides the answer, and the room's other buttons are not
  // considered.
  if (room.newBallPopup && room.newBallPopup->gameObject()->activeSelf())
    return Pressable(room.newBallPopup->okButton.get())
               ? room.newBallPopup->okButton->gameObject()->name
               : WAIT;
  if (Pressable(room.nextButton.get())) return room.nextButton->gameObject()->name;
  // Keys are spent before the video or the refusal is looked at. The first unopened chest whose
  // button responds is named; if none responds yet, the answer is to wait.
  if (room.availableKeys > 0) {
    for (const auto& chest : room.allChestItems) {
      const ChestItem* item = chest ? chest->GetComponent<ChestItem>() : nullptr;
      const auto* button = chest ? chest->GetComponent<engine::Button>() : nullptr;
      if (item && !item->opened && button && button->IsInteractable()) return chest->name;
    }
    return WAIT;
  }
  // Out of keys: a ready video comes first, and the refusal is the way out when the video button
  // or the video itself is not available.
  if (Pressable(room.watchAdButton.get()) && VideoReady(room.GetWatchAdIDForIndex()))
    return room.watchAdButton->gameObject()->name;
  if (Pressable(room.noThanksButton.get())) return room.noThanksButton->gameObject()->name;
  return WAIT;
}

std::string ChestPanelTap(const ChestPanel& panel) {
  if (panel.nextButton && panel.nextButton->IsInteractable())
    return panel.nextButton->gameObject()->name;
  if (Pressable(panel.watchAdButton.get()) && VideoReady(ChestPanel::OPEN_CHEST_PLACEMENT))
    return panel.watchAdButton->gameObject()->name;
  if (Pressable(panel.noThanksButton.get())) return panel.noThanksButton->gameObject()->name;
  return WAIT;
}

// The continue state is tested before the collect state, so a box that can be left is left without
// another offer being taken.
std::string LuckyBoxTap(const LuckyBox& box) {
  if (Pressable(box.continueButton.get()) && box.stateContinue && box.stateContinue->interactable)
    return box.continueButton->gameObject()->name;
  if (box.stateCollect && box.stateCollect->interactable) {
    if (Pressable(box.takeButton.get()) && VideoReady(LuckyBox::OPEN_CHEST_PLACEMENT))
      return box.takeButton->gameObject()->name;
    if (Pressable(box.noThanksButton.get())) return box.noThanksButton->gameObject()->name;
  }
  return WAIT;
}

}  // namespace

std::optional<std::string> AutoplayRewards::NextTap(const UIDirector& director) {
  // The chest room is asked as soon as it is visible, as its buttons are tested one by one; the
  // chest panel and the lucky box must be interactable as a whole first.
  if (const ChestRoom* room = director.GetPanel<ChestRoom>(); room && room->IsVisible())
    return ChestRoomTap(*room);
  if (const ChestPanel* panel = director.GetPanel<ChestPanel>(); panel && panel->IsVisible())
    return panel->IsInteractable() ? ChestPanelTap(*panel) : WAIT;
  if (const LuckyBox* box = director.GetPanel<LuckyBox>(); box && box->IsVisible())
    return box->IsInteractable() ? LuckyBoxTap(*box) : WAIT;
  // The win screen counts here only while it offers the chest room. Otherwise nullopt lets
  // Autoplay use its no-thanks and next buttons.
  if (const GameWin* win = director.GetPanel<GameWin>();
      win && win->IsVisible() && win->chestRoomAppear) {
    const auto* button =
        win->chestRoomButton ? win->chestRoomButton->GetComponent<engine::Button>() : nullptr;
    return win->IsInteractable() && Pressable(button) ? win->chestRoomButton->name : WAIT;
  }
  return std::nullopt;
}

}  // namespace game
