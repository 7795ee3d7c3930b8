#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/unlocks/UnlockPage.h"

namespace game {

// The block under the customize screen's pages that tells how the page's skins are obtained:
// the price and buy button of a gem page, the key meter of a chest-room page, an authored note
// for the other types, and the all-unlocked block once the page has no locked skin.
class CustomizeInfo : public engine::Component {
 public:
  struct InfoBlock {
    engine::Ref<engine::CanvasGroup> group;
    UnlockPageType type = UnlockPageType::Blocked;
    void describe(engine::FieldVisitor& v);
  };

  std::vector<InfoBlock> infoBlocks;
  engine::Ref<engine::CanvasGroup> allUnlocked;
  // The gem block's buy button.
  engine::Ref<engine::Button> unlockGemsButton;
  engine::Event<> OnClickUnlockGems;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;

  void ShowInfoBlock(UnlockPageType type, const UnlockPage& data, int locked, bool withAnimation);
  void UpdateInfoBlockState(UnlockPageType type, const UnlockPage& data);
  void UpdateInfoBlockData(UnlockPageType type, const UnlockPage& data, int locked);
  // The first block of that type; nullptr when there is none.
  InfoBlock* GetBlockForType(UnlockPageType type);
  static void ShowBlock(engine::CanvasGroup* block, bool withAnimation);
  static void HideBlock(engine::CanvasGroup* block, bool withAnimation);
  void OnButtonUnlockGems();
};

}  // namespace game
