/*
 * Checks how remote settings become the values the game reads. Settings go into a local SDK,
 * OrlecSdk::GameConfig() exposes them as they arrived, and OrlecConfigAccess clamps, parses or
 * falls back when a value is read. The SDK pointer and the parsed first key levels are static, so
 * both are reset around every test. Log lines are collected because several fallbacks can be told
 * apart only by their message.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "game/services/DataUtils.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The path is built from a source directory fixed at compile time, so the tests find their JSON
// files from any working directory.
const std::string kFixtures = std::string(SNIP_SOURCE_DIR) + "/tests/fixtures/config/";

class OrlecConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrlecSdk::SetSdk(&sdk);
    // The first key levels are parsed once and then kept, so without this reset a list cached by
    // an earlier test would hide the settings of this one.
    OrlecConfigAccess::ResetFirstKeyLevels();
    previousSink = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink);
    // The SDK is a member of the fixture and is destroyed after tear-down, so the static pointer
    // to it must be cleared first.
    OrlecSdk::SetSdk(nullptr);
    OrlecConfigAccess::ResetFirstKeyLevels();
  }
  void Remote(const Json& settings) { sdk.ApplyRemoteConfig(settings, 1); }
  bool Logged(const std::string& text) const {
    return std::find(logged.begin(), logged.end(), text) != logged.end();
  }

  engine::LocalPublisherSdk sdk;
  std::vector<std::string> logged;
  engine::Log::Sink previousSink;
};

TEST_F(OrlecConfigTest, DefaultsAreTheBuiltInValuesInDeclarationOrder) {
  // The ordered JSON type keeps keys in the order they were written, which is what lets the first
  // and last key stand for the declaration order.
  Json written = engine::JsonRecord::Write(OrlecSdk::GameConfig());
  ASSERT_EQ(written.size(), 47u);
  auto it = written.begin();
  EXPECT_EQ(it.key(), "tutorial_delay");
  // The comparison is with the double 0.1. A float 0.1f merely widened to double would be about
  // 0.1000000015 and would not match; the same holds for 0.9 below.
  EXPECT_EQ(written.back(), 0.1);
  EXPECT_EQ((--written.end()).key(), "chest_ns_rare_gems_chance");
  EXPECT_EQ(written["customize_gems_1_prices"],
            "[1000, 2500, 5000, 7500, 10000, 12500, 15000, 17500, 20000]");
  EXPECT_EQ(written["can_unlock_progress_critical_mass"], 0.9);
  EXPECT_EQ(written["energy_refill_amount"], 30);

  auto starting = DataUtils::JsonWrap<int>::FromJson(OrlecSdk::GameConfig().starting_levels);
  EXPECT_EQ(starting.size(), 82u);
  // A set drops repeats, so the same size of 82 proves that no starting level is listed twice.
  EXPECT_EQ(std::set<int>(starting.begin(), starting.end()).size(), 82u);
  EXPECT_EQ(starting.front(), 3);
  EXPECT_EQ(starting.back(), 143);
}

struct ClampCase {
  const char* key;
  int remote;
  // A plain function pointer is enough because the getters are static and take their value from
  // the current configuration.
  int (*read)();
  int expected;
};

TEST_F(OrlecConfigTest, IntegersAreClampedToTheirBounds) {
  // Most settings get one value below and one above their range. For energy_max, 5 is raised to
  // 10, 500 is lowered to 100, and 42 passes unchanged.
  const ClampCase cases[] = {
      {"energy_max", 5, OrlecConfigAccess::GetEnergyMax, 10},
      {"energy_max", 500, OrlecConfigAccess::GetEnergyMax, 100},
      {"energy_max", 42, OrlecConfigAccess::GetEnergyMax, 42},
      {"energy_refill_time", 0, OrlecConfigAccess::GetEnergyRefillTime, 1},
      {"energy_refill_time", 61, OrlecConfigAccess::GetEnergyRefillTime, 60},
      {"energy_refill_amount", 0, OrlecConfigAccess::GetEnergyRefillAmount, 1},
      {"energy_refill_amount", 101, OrlecConfigAccess::GetEnergyRefillAmount, 100},
      {"energy_video_reward", -3, OrlecConfigAccess::GetEnergyVideoReward, 1},
      {"energy_video_reward", 1000, OrlecConfigAccess::GetEnergyVideoReward, 100},
      {"rate_us_after_level", 0, OrlecConfigAccess::GetRateUsAfterLevel, 1},
      {"rate_us_after_level", 5000, OrlecConfigAccess::GetRateUsAfterLevel, 1000},
      {"customize_show_after_level", 0, OrlecConfigAccess::GetCustomizeShowAfterLevel, 1},
      {"customize_show_after_level", 21, OrlecConfigAccess::GetCustomizeShowAfterLevel, 20},
  };
  for (const auto& c : cases) {
    Remote({{c.key, c.remote}});
    EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.remote;
  }
  // Clamping is silent: an out-of-range number is no reason for a log line, unlike a value of the
  // wrong kind.
  EXPECT_TRUE(logged.empty());
}

TEST_F(OrlecConfigTest, FractionsAreClampedToZeroToOne) {
  Remote({{"can_unlock_progress_min", -0.5},
          {"can_unlock_progress_max", 1.5},
          {"can_unlock_progress_critical_mass", 0.95}});
  EXPECT_EQ(OrlecConfigAccess::GetCanUnlockProgressMin(), 0.f);
  EXPECT_EQ(OrlecConfigAccess::GetCanUnlockProgressMax(), 1.f);
  EXPECT_FLOAT_EQ(OrlecConfigAccess::GetCanUnlockProgressCriticalMass(), 0.95f);
}

TEST_F(OrlecConfigTest, SwitchesAreOnOnlyAtOne) {
  struct SwitchCase {
    const char* key;
    bool (*read)();
  };
  const SwitchCase switches[] = {
      {"can_unlock_enabled", OrlecConfigAccess::GetCanUnlockEnabled},
      {"energy_enabled", OrlecConfigAccess::IsEnergyEnabled},
      {"energy_video_enabled", OrlecConfigAccess::IsEnergyVideoEnabled},
      {"energy_popup_autohide", OrlecConfigAccess::IsEnergyPopupAutoHide},
      {"energy_decrease_on_lose", OrlecConfigAccess::IsEnergyDecreasingOnLose},
      {"energy_notification_enabled", OrlecConfigAccess::IsEnergyNotificationEnabled},
  };
  for (const auto& s : switches)
    for (int value : {1, 0, 2, -1}) {
      // Only 1 turns a switch on. Both 2 and -1 count as off, so a plain nonzero test in a getter
      // would fail here.
      Remote({{s.key, value}});
      EXPECT_EQ(s.read(), value == 1) << s.key << " = " << value;
    }
  // The chest switch is read through IsOn on the raw field, which follows the same rule as the
  // getters above.
  Remote({{"chest_enabled", 2}});
  EXPECT_FALSE(OrlecConfigAccess::IsOn(OrlecSdk::GameConfig().chest_enabled));
}

TEST_F(OrlecConfigTest, BrokenPriceListsFallBackToTheBuiltInPrices) {
  // The first list is cut off and cannot be parsed. The second is valid but holds only two prices;
  // it is accepted as it is, so callers cannot count on nine entries.
  Remote({{"customize_gems_0_prices", "[0, 250,"}, {"customize_gems_1_prices", "[7, 8]"}});
  EXPECT_EQ(OrlecConfigAccess::GetCustomizeGems0Prices(),
            (std::vector<int>{0, 250, 500, 1000, 1500, 2000, 3000, 4000, 5000}));
  // The first comma of the pair belongs to the broken text, the second to the message.
  EXPECT_TRUE(Logged(
      "Failed To parse [0, 250,, with default [0, 250, 500, 1000, 1500, 2000, 3000, 4000, 5000]"));
  EXPECT_EQ(OrlecConfigAccess::GetCustomizeGems1Prices(), (std::vector<int>{7, 8}));
}

TEST_F(OrlecConfigTest, FirstKeyLevelsAreParsedOnceAndKept) {
  Remote({{"gameplay_key_cooldown_first_levels", "[4,8]"}});
  EXPECT_EQ(OrlecConfigAccess::GetGameplayKeyCooldownFirstLevels(), (std::vector<int>{4, 8}));
  // The new setting arrives after the first read, so the getter still returns the cached 4 and 8.
  Remote({{"gameplay_key_cooldown_first_levels", "[20]"}});
  EXPECT_EQ(OrlecConfigAccess::GetGameplayKeyCooldownFirstLevels(), (std::vector<int>{4, 8}));
}

TEST_F(OrlecConfigTest, BrokenFirstKeyLevelsGiveNoneForTheRun) {
  Remote({{"gameplay_key_cooldown_first_levels", "six"}});
  EXPECT_TRUE(OrlecConfigAccess::GetGameplayKeyCooldownFirstLevels().empty());
  // The empty result of the failed parse is cached too, so a valid list that arrives later is not
  // picked up until the cache is reset.
  Remote({{"gameplay_key_cooldown_first_levels", "[6]"}});
  EXPECT_TRUE(OrlecConfigAccess::GetGameplayKeyCooldownFirstLevels().empty());
}

TEST_F(OrlecConfigTest, RemoteFileWithEnergyMax500ReadsBackAs100) {
  ASSERT_TRUE(sdk.LoadRemoteConfigFile(kFixtures + "energy_max_500.json"));
  // The configuration keeps the 500 from the file; the bound is applied only in the getter. Code
  // that reads the field directly has to expect values out of range.
  EXPECT_EQ(OrlecSdk::GameConfig().energy_max, 500);
  EXPECT_EQ(OrlecConfigAccess::GetEnergyMax(), 100);
}

TEST_F(OrlecConfigTest, RemoteValuesOfTheWrongKindKeepTheirDefaults) {
  // Loading succeeds although some entries are unusable: a value of the wrong kind leaves its own
  // field at the default, an unknown key is just logged, and the other entries still apply.
  ASSERT_TRUE(sdk.LoadRemoteConfigFile(kFixtures + "mixed.json"));
  const OrlecGameConfig& config = OrlecSdk::GameConfig();
  EXPECT_EQ(config.energy_enabled, 1);
  EXPECT_EQ(OrlecConfigAccess::GetEnergyRefillTime(), 1);
  EXPECT_EQ(config.chest_enabled, 2);
  EXPECT_EQ(config.tutorial_levels, "[1,2]");
  EXPECT_EQ(config.rate_us_after_level, 2);
  EXPECT_EQ(config.tutorial_delay, 3.f);
  EXPECT_TRUE(
      Logged("Remote configuration rate_us_after_level: expected an integer; the default "
             "stays."));
  EXPECT_TRUE(Logged("Remote configuration key 'not_a_key' is unknown; ignored."));
}

TEST_F(OrlecConfigTest, MissingOrMalformedRemoteFileKeepsTheDefaults) {
  for (const char* file : {"no_such_file.json", "truncated.json"}) {
    logged.clear();
    EXPECT_FALSE(sdk.LoadRemoteConfigFile(kFixtures + file)) << file;
    // Each failure logs exactly one line and leaves the timestamp at 0, so a failed load cannot
    // pass for a received configuration.
    EXPECT_EQ(logged.size(), 1u) << file;
    EXPECT_EQ(OrlecSdk::GameConfig().energy_max, 30) << file;
    EXPECT_EQ(sdk.RemoteConfigTimestamp(), 0) << file;
  }
}

}  // namespace
}  // namespace game
