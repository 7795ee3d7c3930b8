#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalPublisherSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink = Log::SetSink([this](LogLevel, const std::string& m) { logged.push_back(m); });
    // Brings the SDK past its start-up, before which no ad would be available.
    sdk.Tick(LocalPublisherSdk::kStartupSeconds);
  }
  void TearDown() override {
    Log::SetSink(previousSink);
    // The analytics test replaces the device clock, which is shared by the whole process, so it is
    // reset here to keep later tests unaffected.
    DeviceClock::SetSource(nullptr);
  }
  void Policy(const std::string& text) {
    std::string error;
    auto policy = AdsPolicy::Parse(text, error);
    // A failed ASSERT leaves this helper but not the test that called it. It does keep an empty
    // policy from being dereferenced.
    ASSERT_TRUE(policy) << error;
    sdk.SetAdsPolicy(*policy);
  }
  // Every callback result of one ShowRewarded, in order.
  std::vector<bool> ShowRewarded() {
    // In windowed mode the callback runs long after this method has returned, so the list is
    // shared between the callback and the fixture. The returned copy holds what arrived during the
    // call, and shown.back() is where later results appear.
    auto results = std::make_shared<std::vector<bool>>();
    sdk.ShowRewarded("ad_rewarded_skip_level", [results](bool ok) { results->push_back(ok); });
    shown.push_back(results);
    return *results;
  }

  LocalPublisherSdk sdk;
  std::vector<std::shared_ptr<std::vector<bool>>> shown;
  std::vector<std::string> logged;
  Log::Sink previousSink;
};

TEST(AdsPolicyTest, ParsesEveryPolicyAndRefusesTheRest) {
  std::string error;
  EXPECT_EQ(AdsPolicy::Parse("ready", error)->kind, AdsPolicy::Kind::Ready);
  EXPECT_EQ(AdsPolicy::Parse("none", error)->kind, AdsPolicy::Kind::None);
  EXPECT_EQ(AdsPolicy::Parse("fail", error)->kind, AdsPolicy::Kind::Fail);
  auto after = AdsPolicy::Parse("ready-after:2.5", error);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->kind, AdsPolicy::Kind::ReadyAfter);
  EXPECT_EQ(after->fillSeconds, 2.5f);
  EXPECT_EQ(after->ToString(), "ready-after:2.5");
  for (const char* bad : {"", "Ready", "ready-after:", "ready-after:-1", "ready-after:2s",
                          "ready-after:nan", "always"}) {
    // Clearing the text first means that each bad policy has to supply its own message.
    error.clear();
    EXPECT_FALSE(AdsPolicy::Parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(LocalPublisherSdkTest, InitializesAfterAShortStartUp) {
  // The fixture's SDK is already started, so a new one is needed. Two ticks of 0.25 s show that
  // start-up takes more than 0.25 s and at most 0.5 s.
  LocalPublisherSdk fresh;
  EXPECT_FALSE(fresh.IsInitialized());
  EXPECT_FALSE(fresh.IsRewardedAvailable("ad_rewarded_continue"));
  fresh.Tick(0.25f);
  EXPECT_FALSE(fresh.IsInitialized());
  fresh.Tick(0.25f);
  EXPECT_TRUE(fresh.IsInitialized());
}

TEST_F(LocalPublisherSdkTest, HeadlessVideosFinishAtOnceByPolicy) {
  struct Case {
    const char* policy;
    bool available;
    bool rewarded;
  };
  for (const Case& c :
       {Case{"ready", true, true}, Case{"none", false, false}, Case{"fail", true, false}}) {
    Policy(c.policy);
    EXPECT_EQ(sdk.IsRewardedAvailable("ad_rewarded_open_chest"), c.available) << c.policy;
    EXPECT_EQ(ShowRewarded(), std::vector<bool>{c.rewarded}) << c.policy;
  }
}

TEST_F(LocalPublisherSdkTest, ReadyAfterFillsAgainAfterEveryShownVideo) {
  Policy("ready-after:2");
  EXPECT_FALSE(sdk.IsRewardedAvailable("ad_rewarded_unlock_can"));
  EXPECT_EQ(ShowRewarded(), std::vector<bool>{false});
  sdk.Tick(2);
  EXPECT_TRUE(sdk.IsRewardedAvailable("ad_rewarded_unlock_can"));
  // Showing the video uses up the ad and starts the 2 s wait again: after 1.9 s it is still
  // missing, and after 2.1 s it is back.
  EXPECT_EQ(ShowRewarded(), std::vector<bool>{true});
  EXPECT_FALSE(sdk.IsRewardedAvailable("ad_rewarded_unlock_can"));
  sdk.Tick(1.9f);
  EXPECT_FALSE(sdk.IsRewardedAvailable("ad_rewarded_unlock_can"));
  sdk.Tick(0.2f);
  EXPECT_TRUE(sdk.IsRewardedAvailable("ad_rewarded_unlock_can"));
}

TEST_F(LocalPublisherSdkTest, WindowedVideoCompletesAfterItsLength) {
  sdk.SetHeadless(false);
  // With a window the video has just begun, so no result can have arrived yet.
  EXPECT_TRUE(ShowRewarded().empty());
  ASSERT_TRUE(sdk.videoPlayer().playing());
  // While one video plays, no other is on offer.
  EXPECT_FALSE(sdk.IsRewardedAvailable("ad_rewarded_skip_level"));
  sdk.Tick(VideoAdPlayer::kRewardedSeconds / 2);
  EXPECT_FLOAT_EQ(sdk.videoPlayer().progress(), 0.5f);
  EXPECT_TRUE(shown.back()->empty());
  sdk.Tick(VideoAdPlayer::kRewardedSeconds / 2);
  EXPECT_EQ(*shown.back(), std::vector<bool>{true});
  EXPECT_FALSE(sdk.videoPlayer().playing());
  sdk.Tick(10);
  // The callback must run once per video, because a second call would grant the reward twice.
  EXPECT_EQ(shown.back()->size(), 1u);
}

TEST_F(LocalPublisherSdkTest, ClosingAWindowedVideoEarlyEarnsNothing) {
  sdk.SetHeadless(false);
  ShowRewarded();
  sdk.Tick(1);
  SDL_FRect close = VideoAdPlayer::CloseButtonRect(540, 1080);
  // The point lies one pixel inside the button's corner, while the one below is the middle of the
  // 540 by 1080 window.
  EXPECT_TRUE(VideoAdPlayer::CloseButtonContains(close.x + 1, close.y + 1, 540, 1080));
  EXPECT_FALSE(VideoAdPlayer::CloseButtonContains(270, 540, 540, 1080));
  sdk.videoPlayer().Close();
  // The result arrives from Close itself, with no further tick, and later ticks must not add a
  // reward.
  EXPECT_EQ(*shown.back(), std::vector<bool>{false});
  sdk.Tick(10);
  EXPECT_EQ(shown.back()->size(), 1u);
}

TEST_F(LocalPublisherSdkTest, WindowedFailPolicyPlaysButEarnsNothing) {
  sdk.SetHeadless(false);
  Policy("fail");
  ShowRewarded();
  sdk.Tick(VideoAdPlayer::kRewardedSeconds);
  EXPECT_EQ(*shown.back(), std::vector<bool>{false});
}

TEST_F(LocalPublisherSdkTest, InterstitialsShowOnlyWhenAvailable) {
  sdk.SetHeadless(false);
  Policy("none");
  sdk.ShowInterstitial("ad_interstitial_level_completed");
  EXPECT_FALSE(sdk.videoPlayer().playing());
  Policy("ready");
  sdk.ShowInterstitial("ad_interstitial_level_completed");
  ASSERT_TRUE(sdk.videoPlayer().playing());
  EXPECT_FALSE(sdk.videoPlayer().video()->rewarded);
  sdk.Tick(VideoAdPlayer::kInterstitialSeconds);
  EXPECT_FALSE(sdk.videoPlayer().playing());
}

TEST_F(LocalPublisherSdkTest, AnalyticsAreAppendedAsJsonLines) {
  const fs::path dir = testing_support::ScratchFolder("snip-analytics");
  // The clock is fixed at 77 seconds after the epoch so that the time written in each line is
  // known.
  DeviceClock::SetSource(
      [] { return std::chrono::system_clock::time_point(std::chrono::seconds(77)); });
  sdk.SetDataDir(dir);
  sdk.TrackLevelStarted(3);
  sdk.TrackLevelCompleted(3, 5);
  sdk.TrackLevelFailed(4, 6);
  sdk.TrackEvent("rate_app", 4);
  // The SDK is still alive when the file is read, so each line has to reach the disk as part of
  // the call that tracks it.
  std::ifstream in(dir / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"time":77,"event":"level_started","level":3})",
                       R"({"time":77,"event":"level_completed","level":3,"score":5})",
                       R"({"time":77,"event":"level_failed","level":4,"score":6})",
                       R"({"time":77,"event":"rate_app","value":4})"}));
  EXPECT_EQ(sdk.trackedEvents().size(), 4u);
  fs::remove_all(dir);
}

TEST_F(LocalPublisherSdkTest, LocalizedStringsFollowTheLanguage) {
  EXPECT_EQ(sdk.LocalizedString("level_n"), "LEVEL {0}");
  sdk.SetLanguage("fr");
  EXPECT_EQ(sdk.language(), "fr");
  EXPECT_EQ(sdk.LocalizedString("level_n"), "NIVEAU {0}");
  // The region is dropped from the tag, so ru_RU selects the Russian texts.
  sdk.SetLanguage("ru_RU");
  EXPECT_EQ(sdk.language(), "ru");
  EXPECT_EQ(sdk.LocalizedString("level_n"), "УРОВЕНЬ {0}");
  // A key without a text comes back unchanged, which makes the gap visible on screen.
  EXPECT_EQ(sdk.LocalizedString("no_such_key"), "no_such_key");
  // A well-formed tag for a language that has no texts falls back to English.
  sdk.SetLanguage("nl");
  EXPECT_EQ(sdk.language(), "en");
  EXPECT_EQ(sdk.LocalizedString("get_plus_n"), "GET +{0}");
}

TEST_F(LocalPublisherSdkTest, LanguageCodesCannotLeaveTheLocalizationFolder) {
  // The language code becomes part of a file name, so anything other than a plain tag is refused
  // before a file is opened. The list mixes paths, a file extension, wrong lengths, unfinished
  // tags and the empty string.
  for (const char* code : {"../../CMakeLists", "../en", "en/../de", "/etc/passwd", "de.json", "d",
                           "german", "de-", "de-../x", ""}) {
    logged.clear();
    sdk.SetLanguage(code);
    EXPECT_EQ(sdk.language(), "en") << code;
    EXPECT_EQ(sdk.LocalizedString("level_n"), "LEVEL {0}") << code;
    ASSERT_EQ(logged.size(), 1u) << code;
    EXPECT_NE(logged[0].find("is not a language tag"), std::string::npos) << code;
  }
}

TEST(LocalizationFilesTest, EveryLanguageHasEveryEnglishKey) {
  const fs::path folder = fs::path(SNIP_SOURCE_DIR) / "data/localization";
  nlohmann::json english;
  std::ifstream(folder / "en.json") >> english;
  for (const char* code : {"de", "fr", "es", "ru"}) {
    nlohmann::json texts;
    std::ifstream(folder / (std::string(code) + ".json")) >> texts;
    for (const auto& [key, text] : english.items()) {
      // The key has to be checked first, because reading a missing one as a string would throw.
      ASSERT_TRUE(texts.contains(key)) << code << " " << key;
      EXPECT_FALSE(texts[key].get<std::string>().empty()) << code << " " << key;
    }
  }
}

TEST_F(LocalPublisherSdkTest, ConsentRatePopupAndPromotionAreScriptable) {
  EXPECT_EQ(sdk.IsConsentApplicable(), false);
  // An empty optional is a third answer next to true and false, and it must be passed on as it is.
  sdk.SetConsentApplicable(std::nullopt);
  EXPECT_EQ(sdk.IsConsentApplicable(), std::nullopt);
  sdk.RevokeConsent();
  EXPECT_EQ(sdk.consentRevocations(), 1);

  EXPECT_TRUE(sdk.ShowCustomRatePopup(0));
  EXPECT_FALSE(sdk.ShowCustomRatePopup(0)) << "the game asks once per run";
  // A scripted result replaces the behaviour of showing once and then holds for each later call
  // until it is changed.
  sdk.SetCustomRatePopupResult(true);
  EXPECT_TRUE(sdk.ShowCustomRatePopup(0));
  sdk.SetCustomRatePopupResult(false);
  EXPECT_FALSE(sdk.ShowCustomRatePopup(0));

  sdk.ShowCrossPromotionWidget();
  EXPECT_TRUE(sdk.crossPromotionWidgetVisible());
  sdk.HideCrossPromotionWidget();
  EXPECT_FALSE(sdk.crossPromotionWidgetVisible());

  EXPECT_EQ(sdk.RemoteConfigTimestamp(), 0);
  sdk.ApplyRemoteConfig({{"energy_max", 40}}, 1234);
  EXPECT_EQ(sdk.RemoteConfigTimestamp(), 1234);
}

}  // namespace
}  // namespace engine
