/*
 * Decides which level numbers carry a key and how many wins the next chest waits for. Each win
 * raises data.numLevelsWithoutKeys, and a key falls due once that reaches data.nextKeyAfterLevels.
 * StartLevel calls GenerateKeyData once per level number, after the win has been counted.
 */
#include <algorithm>
#include <vector>

#include "engine/math/GameRandom.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelController.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/StaticHelper.h"

namespace game {
namespace {

int ChestRoomsSeen() {
  GameController* game = StaticHelper::gameController;
  return game ? game->data.numChestRoomsSeen : 0;
}

}  // namespace

void LevelController::GenerateKeyLevelAfterLevels() {
  const std::vector<int> firstLevels = OrlecConfigAccess::GetGameplayKeyCooldownFirstLevels();
  const auto used = static_cast<std::size_t>(data.nextKeyAfterLevelsIndex);
  if (ChestRoomsSeen() == 0 && data.nextKeyAfterLevelsIndex >= 0 && used < firstLevels.size()) {
    // Entries are level numbers; an entry already passed still comes soon.
    const int after = firstLevels[used] - data.levelIndex - 1;
    // levelIndex counts from 0 and entries from 1, hence the extra 1 taken off. At levelIndex 1 an
    // entry of 5 gives 3: three wins later levelIndex is 4, the fifth level.
    data.nextKeyAfterLevels = after > 0 ? after : 2;
    ++data.nextKeyAfterLevelsIndex;
    return;
  }
  const OrlecGameConfig& config = OrlecSdk::GameConfig();
  const int low = config.gameplay_key_cooldown_min;
  const int high = std::max(low, config.gameplay_key_cooldown_max);
  // Both limits are included: 2 and 4 draw 2 to 4, giving 3 to 5 after the added 1.
  data.nextKeyAfterLevels = 1 + GameRandom::Range(low, high + 1);
}

bool LevelController::HaveReachedKeyLevel() const {
  return data.numLevelsWithoutKeys >= data.nextKeyAfterLevels;
}

// When true, a key left lying stays due: the counter is reset on pickup instead of when the key is
// placed, so the next level number can offer one again.
bool LevelController::KeyCooldownResetsOnPickup() const {
  if (!OrlecConfigAccess::IsOn(OrlecSdk::GameConfig().gameplay_always_key_after_not_picking_up))
    return false;
  if (ChestRoomsSeen() == 0) return false;
  const std::vector<int> firstLevels = OrlecConfigAccess::GetGameplayKeyCooldownFirstLevels();
  return firstLevels.empty() || firstLevels.back() > data.levelIndex;
}

bool LevelController::ShouldSpawnKeyInLevel() const {
  // The win that completes a can belongs to the can, so no key competes with it.
  GameController* game = StaticHelper::gameController;
  // A key held back here is only postponed, since the counter is not reset.
  return HaveReachedKeyLevel() && !(game && game->WillUnlockCanNextTime());
}

void LevelController::GenerateKeyData() {
  // Asked before the reset below, which would change the answer.
  const bool getsKey = ShouldSpawnKeyInLevel();
  if (getsKey && !KeyCooldownResetsOnPickup()) {
    data.numLevelsWithoutKeys = 0;
    GenerateKeyLevelAfterLevels();
  }
  GameController* game = StaticHelper::gameController;
  const int keysLeft =
      game ? game->KeysLeftToStartOpeningChests() : GameController::KEYS_TO_OPEN_CHESTS;
  // No key is placed when none is needed to open the chests, even if one was due.
  data.numKeysInLevel = std::min(getsKey ? 1 : 0, keysLeft);
  data.numPickedUpKeys = 0;
  data.keyDataGenerated = true;
}

void LevelController::OnKeyPickedUp() {
  if (KeyCooldownResetsOnPickup()) {
    data.numLevelsWithoutKeys = 0;
    GenerateKeyLevelAfterLevels();
  }
  ++data.numPickedUpKeys;
  SaveData();
}

void LevelController::GenerateChestAfterLevels() {
  const OrlecGameConfig& config = OrlecSdk::GameConfig();
  const int low = config.chest_delay_min;
  const int high = std::max(low, config.chest_delay_max);
  data.nextChestAfterLevels = GameRandom::Range(low, high + 1);
  SaveData();
}

}  // namespace game
