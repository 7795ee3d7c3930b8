/*
 * Checks the static wrappers the game puts around the publisher SDK: event tracking, ads, server
 * time and localized text. Calls go through OrlecSdk to a local SDK and through PersistentData to
 * an in-memory store, and the tests inspect what arrives there. The world, the store and the SDK
 * belong to the fixture, while the wrappers hold static state, so set-up installs the pointers and
 * tear-down clears them before the members are destroyed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecAds.h"
#include "game/services/OrlecSdk.h"
#include "game/services/OrlecServerTime.h"
#include "game/services/OrlecTracker.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/ui/EnableInLocalization.h"
#include "game/ui/OrlecLocalizedUIText.h"

namespace game {
namespace {

// The local SDK with a localization table of the test's own.
class TableSdk : public engine::LocalPublisherSdk {
 public:
  std::map<std::string, std::string> texts;
  // A missing key comes back as the key itself. SafeGetText has to recognise that answer as "no
  // text" and use its fallback.
  std::string LocalizedString(const std::string& key) const override {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
  }
};

class OrlecWrappersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    PersistentData::SetStore(&store);
    OrlecSdk::SetSdk(&sdk);
    // The flag that marks the time as fresh lasts for the whole process, so a test that set it
    // would otherwise change the next one.
    OrlecServerTime::ResetConfigUpdated();
    previousSink = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink);
    EnableInLocalization::SetDeviceLanguage("en");
    // The static handle is dropped while the world that owns the controller still exists.
    StaticHelper::gameController.reset();
    OrlecServerTime::ResetConfigUpdated();
    OrlecSdk::SetSdk(nullptr);
    PersistentData::SetStore(nullptr);
  }

  // A text with the component on it, created inactive so the test can author it first.
  std::pair<engine::Text*, OrlecLocalizedUIText*> MakeText(const std::string& code) {
    engine::GameObject* object = world.CreateGameObject("Label");
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    text->text = "authored";
    auto* localized = object->AddComponent<OrlecLocalizedUIText>();
    localized->stringCode = code;
    // Switching the object on runs the first localization: the tests read the translated label
    // straight after this helper, with no frame in between.
    object->SetActive(true);
    return {text, localized};
  }

  engine::MemoryPreferenceStore store;
  TableSdk sdk;
  engine::World world;
  engine::Log::Sink previousSink;
  std::vector<std::string> logged;
};

TEST_F(OrlecWrappersTest, TrackerSendsLevelsAndRatings) {
  OrlecTracker::LevelStarted(4);
  OrlecTracker::LevelCompleted(4, 36);
  OrlecTracker::LevelFailed(5, 34);
  OrlecTracker::GameRateAndroid(5);
  const auto& events = sdk.trackedEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["event"], "level_started");
  EXPECT_EQ(events[0]["level"], 4);
  EXPECT_EQ(events[1]["event"], "level_completed");
  EXPECT_EQ(events[1]["score"], 36);
  EXPECT_EQ(events[2]["event"], "level_failed");
  EXPECT_EQ(events[2]["level"], 5);
  EXPECT_EQ(events[3]["event"], "rate_app");
  EXPECT_EQ(events[3]["value"], 5);
  EXPECT_EQ(logged.back(), "<color=green>[OrlecTracker] </color>Rating app with rating: 5.");
}

TEST_F(OrlecWrappersTest, DoubleGemVideoIsNeverOffered) {
  EXPECT_FALSE(OrlecAds::IsDoubleGemAvailable());
  int ok = 0, failed = 0;
  OrlecAds::ShowDoubleGemVideo([&] { ++ok; }, [&] { ++failed; });
  EXPECT_EQ(ok, 0);
  // The failure callback has run by the time the call returns, so a caller gets its answer at once
  // and must be ready for it.
  EXPECT_EQ(failed, 1);
}

TEST_F(OrlecWrappersTest, ServerTimeIsFreshOnlyForAStampNotSeenInAnEarlierRun) {
  sdk.SetRemoteConfigTimestamp(1000);
  // The stored stamp equals the one from the SDK, so this configuration was already seen and the
  // time is not fresh.
  store.SetInt(OrlecServerTime::key, 1000);
  EXPECT_FALSE(OrlecServerTime::IsTimeFresh());

  sdk.SetRemoteConfigTimestamp(2000);
  // 2000 differs from the stored 1000, so the time is fresh, and the check itself also stores 2000
  // for later runs.
  EXPECT_TRUE(OrlecServerTime::IsTimeFresh());
  EXPECT_EQ(OrlecServerTime::LoadLastConfigTimestamp(), 2000);
  sdk.SetRemoteConfigTimestamp(1000);
  EXPECT_TRUE(OrlecServerTime::IsTimeFresh()) << "stays fresh for the rest of the run";

  // Clearing the flag stands for a restart; the store keeps 2000, so the same stamp no longer
  // counts as new.
  OrlecServerTime::ResetConfigUpdated();
  sdk.SetRemoteConfigTimestamp(2000);
  EXPECT_FALSE(OrlecServerTime::IsTimeFresh()) << "the next run has seen 2000 already";
}

TEST_F(OrlecWrappersTest, LiveServerTimeAddsWholeSecondsSinceStart) {
  sdk.SetRemoteConfigTimestamp(1'700'000'000);
  // 61.9 seconds add 61, not 62, because the fraction is cut off.
  engine::Time::realtimeSinceStartup = 61.9f;
  EXPECT_EQ(OrlecServerTime::GetLiveServerTime(), 1'700'000'061);
}

TEST_F(OrlecWrappersTest, SafeGetTextFallsBackWhenTheSdkHasNoText) {
  // Three kinds of answer are covered: a text equal to its key, an empty text and a real
  // translation. Only the last one replaces the fallback; the key "missing" below is not in the
  // table at all.
  sdk.texts = {{"level_n", "level_n"}, {"not_enough_gems", ""}, {"get_plus_n", "HOL DIR +{0}"}};
  EXPECT_EQ(OrlecLocalizedUIText::SafeGetText("level_n", "LEVEL {0}"), "LEVEL {0}");
  EXPECT_EQ(OrlecLocalizedUIText::SafeGetText("not_enough_gems", "NOT ENOUGH GEMS!"),
            "NOT ENOUGH GEMS!");
  EXPECT_EQ(OrlecLocalizedUIText::SafeGetText("get_plus_n", "GET +{0}"), "HOL DIR +{0}");
  EXPECT_EQ(OrlecLocalizedUIText::SafeGetText("missing", "FULL REFILL IN [M]:[S]"),
            "FULL REFILL IN [M]:[S]");
}

TEST_F(OrlecWrappersTest, LocalizedTextTurnsBackslashNIntoLineBreaks) {
  // In the source "\\n" is a backslash followed by the letter n, two characters, which the
  // component must turn into one line break.
  sdk.texts = {{"two_lines", "TAP\\nTO PLAY"}, {"empty", ""}};
  auto [text, localized] = MakeText("two_lines");
  EXPECT_EQ(text->text, "TAP\nTO PLAY");

  localized->stringCode = "empty";
  localized->Localize();
  EXPECT_EQ(text->text, "TAP\nTO PLAY") << "an empty text leaves the label as it is";

  // With an empty code there is nothing to look up, so the authored text stays.
  auto [authored, unkeyed] = MakeText("");
  EXPECT_EQ(authored->text, "authored");
}

TEST_F(OrlecWrappersTest, NonEnglishDevicesTakeTheLocalizedFont) {
  auto* game = world.CreateGameObject("Game")->AddComponent<GameController>();
  game->localizedFont = "regular";
  game->localizedFontCondensed = "condensed";
  StaticHelper::gameController = game;

  struct Case {
    std::string device;
    bool changeFont;
    bool condensed;
    std::string font;
  };
  // The localized fonts need both changeFont and a device whose active language is not English.
  // Dutch counts as English here, so "nl" keeps the bold font just as "en" does.
  for (const Case& c : std::vector<Case>{{"de", true, false, "regular"},
                                         {"de_DE", true, true, "condensed"},
                                         {"de", false, false, "bold"},
                                         {"en", true, false, "bold"},
                                         {"nl", true, false, "bold"}}) {
    EnableInLocalization::SetDeviceLanguage(c.device);
    auto [text, localized] = MakeText("");
    localized->changeFont = c.changeFont;
    localized->useCondensedFont = c.condensed;
    // The flags are set after the label became active, so the font is checked only once a frame
    // has passed.
    world.Frame(1.f / 60);
    EXPECT_EQ(text->font, c.font) << c.device << " " << c.changeFont << " " << c.condensed;
    world.DestroyImmediate(text->gameObject());
  }
}

}  // namespace
}  // namespace game
