/*
 * Turns raw configuration fields into values ready for use: numbers are clamped, switches compared
 * with 1 and list texts parsed. The getters fetch the record through Config(), so a change of
 * remote settings shows at the next call. The one list kept in a static does not follow such a
 * change until it is reset.
 */
#include "game/services/OrlecConfigAccess.h"

#include <algorithm>

#include "game/services/DataUtils.h"
#include "game/services/OrlecSdk.h"

namespace game {
namespace {
// The reference leads into OrlecSdk's cache, whose content is overwritten when the settings
// change, so read from it at once instead of holding on to it.
const OrlecGameConfig& Config() { return OrlecSdk::GameConfig(); }
}  // namespace

int OrlecConfigAccess::GetRateUsAfterLevel() {
  // A remote 0 becomes 1 and 5000 becomes 1000.
  return std::clamp(Config().rate_us_after_level, 1, 1000);
}
int OrlecConfigAccess::GetCustomizeShowAfterLevel() {
  return std::clamp(Config().customize_show_after_level, 1, 20);
}
int OrlecConfigAccess::GetEnergyMax() { return std::clamp(Config().energy_max, 10, 100); }
int OrlecConfigAccess::GetEnergyRefillTime() {
  // The built-in default of 60 is also the upper bound, so remote settings can only lower this
  // value.
  return std::clamp(Config().energy_refill_time, 1, 60);
}
int OrlecConfigAccess::GetEnergyRefillAmount() {
  return std::clamp(Config().energy_refill_amount, 1, 100);
}
int OrlecConfigAccess::GetEnergyVideoReward() {
  return std::clamp(Config().energy_video_reward, 1, 100);
}

float OrlecConfigAccess::GetCanUnlockProgressMin() {
  // Each end is clamped on its own, so a minimum above the maximum stays that way;
  // OrlecConfigRanges reports that case.
  return std::clamp(Config().can_unlock_progress_min, 0.f, 1.f);
}
float OrlecConfigAccess::GetCanUnlockProgressMax() {
  return std::clamp(Config().can_unlock_progress_max, 0.f, 1.f);
}
float OrlecConfigAccess::GetCanUnlockProgressCriticalMass() {
  return std::clamp(Config().can_unlock_progress_critical_mass, 0.f, 1.f);
}

bool OrlecConfigAccess::GetCanUnlockEnabled() { return IsOn(Config().can_unlock_enabled); }
bool OrlecConfigAccess::IsEnergyEnabled() { return IsOn(Config().energy_enabled); }
bool OrlecConfigAccess::IsEnergyVideoEnabled() { return IsOn(Config().energy_video_enabled); }
bool OrlecConfigAccess::IsEnergyPopupAutoHide() { return IsOn(Config().energy_popup_autohide); }
bool OrlecConfigAccess::IsEnergyDecreasingOnLose() {
  return IsOn(Config().energy_decrease_on_lose);
}
bool OrlecConfigAccess::IsEnergyNotificationEnabled() {
  return IsOn(Config().energy_notification_enabled);
}

bool OrlecConfigAccess::IsRestartLevelAfterCloseCustomize() {
  return IsOn(Config().restart_level_after_close_customize);
}

std::vector<int> OrlecConfigAccess::GetCustomizeGems0Prices() {
  // A fresh record supplies the built-in price list for remote text that cannot be read. Empty
  // remote text does not fall back: it parses as an empty list.
  const OrlecGameConfig defaults;
  return DataUtils::JsonWrap<int>::FromJson(Config().customize_gems_0_prices,
                                            defaults.customize_gems_0_prices);
}

std::vector<int> OrlecConfigAccess::GetCustomizeGems1Prices() {
  const OrlecGameConfig defaults;
  return DataUtils::JsonWrap<int>::FromJson(Config().customize_gems_1_prices,
                                            defaults.customize_gems_1_prices);
}

std::vector<int> OrlecConfigAccess::GetGameplayKeyCooldownFirstLevels() {
  // The optional tells "not parsed yet" from "parsed and empty", so an empty list is kept as well.
  // No default is passed here, so unreadable text also gives an empty list.
  if (!firstKeyLevels)
    firstKeyLevels =
        DataUtils::JsonWrap<int>::FromJson(Config().gameplay_key_cooldown_first_levels);
  return *firstKeyLevels;
}

}  // namespace game
