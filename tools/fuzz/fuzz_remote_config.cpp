// A remote configuration file, laid over the built-in configuration and read as the game does.
#include "FuzzSupport.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"

// The file goes through the same SDK object the getters consult, so malformed values reach each
// typed reader. Their results are dropped, since only getting through the reads matters here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const auto path = fuzz::WriteScratch("remote.json", fuzz::Text(data, size));
  engine::LocalPublisherSdk sdk;
  sdk.LoadRemoteConfigFile(path);
  game::OrlecSdk::SetSdk(&sdk);
  using Access = game::OrlecConfigAccess;
  Access::ResetFirstKeyLevels();
  Access::GetRateUsAfterLevel();
  Access::GetEnergyMax();
  Access::GetEnergyRefillTime();
  Access::GetCanUnlockProgressMin();
  Access::GetCanUnlockProgressMax();
  Access::GetCustomizeGems0Prices();
  Access::GetCustomizeGems1Prices();
  Access::GetGameplayKeyCooldownFirstLevels();
  // The SDK lives on this stack frame, so the global pointer must be cleared before returning.
  game::OrlecSdk::SetSdk(nullptr);
  return 0;
}
