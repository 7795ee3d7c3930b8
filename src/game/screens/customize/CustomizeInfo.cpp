/*
 * Switches between the info blocks of a page and fills in their numbers. ShowInfoBlock picks the
 * block when a page comes into view, and UpdateInfoBlockState refreshes it after a data change,
 * going back to ShowInfoBlock once nothing is locked. A block counts as open when its game object
 * is active, and ShowBlock and HideBlock rely on that. The buy button is only passed on as an
 * event; the listener makes the purchase.
 */
#include "game/screens/customize/CustomizeInfo.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/tween/UITweens.h"
#include "game/flow/GameController.h"
#include "game/services/StaticHelper.h"
#include "game/ui/UIElementFill.h"

namespace game {

SNIP_REGISTER_COMPONENT(CustomizeInfo);

namespace {
constexpr float kPopScale = 0.01f;
constexpr float kPopDuration = 0.4f;
constexpr float kPopDelay = 0.2f;

// Finds a widget by its path below the block, so renaming those children breaks the link. A
// missing block, child or component gives nullptr, and the callers then leave the value as it is.
template <class T>
T* ChildComponent(engine::CanvasGroup* block, const char* path) {
  if (!block) return nullptr;
  engine::Transform* child = block->transform()->Find(path);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

void SetOpen(engine::CanvasGroup* block) {
  block->alpha = 1;
  block->interactable = true;
  block->blocksRaycasts = true;
}
}  // namespace

void CustomizeInfo::InfoBlock::describe(engine::FieldVisitor& v) {
  v.field("group", group);
  v.field("type", type);
}

void CustomizeInfo::describe(engine::FieldVisitor& v) {
  v.field("infoBlocks", infoBlocks);
  v.field("allUnlocked", allUnlocked);
  v.field("unlockGemsButton", unlockGemsButton);
}

void CustomizeInfo::Awake() {
  if (unlockGemsButton) unlockGemsButton->onClick.Add([this] { OnButtonUnlockGems(); });
}

void CustomizeInfo::ShowInfoBlock(UnlockPageType type, const UnlockPage& data, int locked,
                                  bool withAnimation) {
  const bool showDone = locked <= 0;
  for (const InfoBlock& block : infoBlocks) {
    if (block.type != type || showDone)
      HideBlock(block.group.get(), false);
    else
      ShowBlock(block.group.get(), withAnimation);
  }
  if (showDone) {
    ShowBlock(allUnlocked.get(), withAnimation);
    return;
  }
  HideBlock(allUnlocked.get(), false);
  UpdateInfoBlockData(type, data, locked);
}

void CustomizeInfo::UpdateInfoBlockState(UnlockPageType type, const UnlockPage& data) {
  const int locked = data.GetLockedItemCount();
  if (locked <= 0)
    ShowInfoBlock(type, data, 0, true);
  else
    UpdateInfoBlockData(type, data, locked);
}

void CustomizeInfo::UpdateInfoBlockData(UnlockPageType type, const UnlockPage& data, int) {
  InfoBlock* block = GetBlockForType(type);
  if (!block) return;
  if (type == UnlockPageType::ChestRoom) {
    auto* fill = ChildComponent<UIElementFill>(block->group.get(), "ElementFill");
    GameController* game = StaticHelper::gameController;
    // Keys beyond the number needed show as a full meter.
    if (fill && game)
      fill->SetFill(std::clamp(game->data.keys, 0, GameController::KEYS_TO_OPEN_CHESTS),
                    GameController::KEYS_TO_OPEN_CHESTS);
  } else if (type == UnlockPageType::Gems) {
    if (auto* price = ChildComponent<engine::Text>(block->group.get(), "Button/Gem/Price"))
      price->text = std::to_string(data.GetValueForUnlockedCount(-1));
  }
}

CustomizeInfo::InfoBlock* CustomizeInfo::GetBlockForType(UnlockPageType type) {
  for (InfoBlock& block : infoBlocks)
    if (block.type == type) return &block;
  return nullptr;
}

void CustomizeInfo::ShowBlock(engine::CanvasGroup* block, bool withAnimation) {
  // A block already open is left alone, so moving from one gem page to the next changes the price
  // without playing the pop again.
  if (!block || block->gameObject()->activeSelf()) return;
  block->gameObject()->SetActive(true);
  SetOpen(block);
  engine::Transform* t = block->transform();
  engine::tween::Kill(t);
  if (!withAnimation) {
    t->setLocalScale(engine::Vector3::one());
    return;
  }
  // The block waits at a hundredth of its size for 0.2 s and then springs to full size in 0.4 s.
  t->setLocalScale(engine::Vector3::one() * kPopScale);
  engine::UITweens::Scale(t, 1.f, kPopDuration)
      ->SetDelay(kPopDelay)
      ->SetEase(engine::tween::Ease::OutElastic, 1, 2.3f);
}

void CustomizeInfo::HideBlock(engine::CanvasGroup* block, bool) {
  if (!block) return;
  block->gameObject()->SetActive(false);
  // The active flag alone hides the block. Alpha, input and scale return to their open values, so
  // nothing of an unfinished pop remains.
  SetOpen(block);
  block->transform()->setLocalScale(engine::Vector3::one());
}

void CustomizeInfo::OnButtonUnlockGems() { OnClickUnlockGems(); }

}  // namespace game
