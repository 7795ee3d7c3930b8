#pragma once
#include <optional>
#include <vector>

namespace game {

// Configuration values that need bounds, a yes/no test or list parsing. Each call reads the
// current configuration, except the first key levels, which are parsed once per run.
class OrlecConfigAccess {
 public:
  static int GetRateUsAfterLevel();
  static int GetCustomizeShowAfterLevel();
  static int GetEnergyMax();
  static int GetEnergyRefillTime();
  static int GetEnergyRefillAmount();
  static int GetEnergyVideoReward();

  static float GetCanUnlockProgressMin();
  static float GetCanUnlockProgressMax();
  static float GetCanUnlockProgressCriticalMass();

  static bool GetCanUnlockEnabled();
  static bool IsEnergyEnabled();
  static bool IsEnergyVideoEnabled();
  static bool IsEnergyPopupAutoHide();
  static bool IsEnergyDecreasingOnLose();
  static bool IsEnergyNotificationEnabled();
  static bool IsRestartLevelAfterCloseCustomize();

  static std::vector<int> GetCustomizeGems0Prices();
  static std::vector<int> GetCustomizeGems1Prices();
  static std::vector<int> GetGameplayKeyCooldownFirstLevels();

  // Remote switches are on only when they equal 1.
  static bool IsOn(int remoteSwitch) { return remoteSwitch == 1; }

  // Forgets the first key levels, as a new run of the app does (tests run many in one process).
  static void ResetFirstKeyLevels() { firstKeyLevels.reset(); }

 private:
  static inline std::optional<std::vector<int>> firstKeyLevels;
};

}  // namespace game
