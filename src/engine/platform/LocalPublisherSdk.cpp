/*
 * Stands in for a publisher service with local state: Tick advances one clock, and that clock
 * decides both when the SDK counts as initialized and when a simulated ad is filled. Both Show
 * methods pass through IsAdAvailable, then OnAdShown restarts the fill time, then the ad ends at
 * once in headless runs or goes to the video player otherwise. Track calls only append to the
 * analytics log, and remote settings are replaced as a whole with a new version number.
 */
#include "engine/platform/LocalPublisherSdk.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const std::string kTag = "[PublisherSdk] ";
}

LocalPublisherSdk::LocalPublisherSdk() {
  localization_.SetLanguage(LocalizationTable::kFallbackLanguage);
  // Applying the default policy also gives readyAt_ an entry for each kind, which the at() in
  // IsAdAvailable needs.
  SetAdsPolicy(policy_);
}

void LocalPublisherSdk::SetAdsPolicy(const AdsPolicy& policy) {
  policy_ = policy;
  // Under ReadyAfter the wait counts from now: with clock_ at 10 and fillSeconds 5, both kinds are
  // ready from 15. Other policies never read these times.
  float firstFill = policy.kind == AdsPolicy::Kind::ReadyAfter ? clock_ + policy.fillSeconds : 0;
  readyAt_[AdKind::Rewarded] = firstFill;
  readyAt_[AdKind::Interstitial] = firstFill;
}

bool LocalPublisherSdk::LoadRemoteConfigFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning(kTag + "Remote configuration " + path.string() +
                 " cannot be read; the built-in configuration stays.");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  nlohmann::ordered_json settings = ParseBoundedJson<nlohmann::ordered_json>(text.str(), error);
  // A failed parse also lands here, and error then holds its reason; an empty error means valid
  // JSON of another type.
  if (!settings.is_object()) {
    Log::Warning(kTag + "Remote configuration " + path.string() + " is " +
                 (error.empty() ? "not a JSON object" : error) +
                 "; the built-in configuration stays.");
    return false;
  }
  struct stat info {};
  int timestamp = ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mtime) : 0;
  ApplyRemoteConfig(settings, timestamp);
  Log::Info(kTag + "Remote configuration from " + path.string() + ": " +
            std::to_string(settings.size()) + " values.");
  return true;
}

void LocalPublisherSdk::ApplyRemoteConfig(const nlohmann::ordered_json& settings, int timestamp) {
  remoteSettings_ = settings;
  remoteTimestamp_ = timestamp;
  // Counted across every SDK of the run: a new SDK at an old one's address never looks unchanged.
  static int lastVersion = 0;
  // The first call yields 1, so 0 stays the mark of an SDK that never had settings applied.
  remoteVersion_ = ++lastVersion;
}

void LocalPublisherSdk::Tick(float realSeconds) {
  clock_ += realSeconds;
  video_.Advance(realSeconds);
}

bool LocalPublisherSdk::IsAdAvailable(AdKind kind) const {
  if (!IsInitialized() || video_.playing()) return false;
  switch (policy_.kind) {
    case AdsPolicy::Kind::None:
      return false;
    case AdsPolicy::Kind::ReadyAfter:
      return clock_ >= readyAt_.at(kind);
    case AdsPolicy::Kind::Ready:
    // Fail counts as available so that a rewarded video starts and then reports false.
    case AdsPolicy::Kind::Fail:
      return true;
  }
  return false;
}

void LocalPublisherSdk::OnAdShown(AdKind kind) {
  if (policy_.kind == AdsPolicy::Kind::ReadyAfter) readyAt_[kind] = clock_ + policy_.fillSeconds;
}

bool LocalPublisherSdk::IsRewardedAvailable(const std::string&) const {
  return IsAdAvailable(AdKind::Rewarded);
}

void LocalPublisherSdk::ShowRewarded(const std::string& placement, RewardedCallback onFinished) {
  if (!IsAdAvailable(AdKind::Rewarded)) {
    Log::Info(kTag + "Rewarded video " + placement + ": not available.");
    if (onFinished) onFinished(false);
    return;
  }
  // Comes before the callback, so a headless callback that asks for another video already finds
  // the new fill time.
  OnAdShown(AdKind::Rewarded);
  const bool completes = policy_.kind != AdsPolicy::Kind::Fail;
  // Owns copies of the name and the callback, because the player may call it after ShowRewarded
  // has returned.
  auto report = [placement, onFinished = std::move(onFinished)](bool watched) {
    Log::Info(kTag + "Rewarded video " + placement + (watched ? ": watched." : ": not watched."));
    if (onFinished) onFinished(watched);
  };
  if (headless_) {
    report(completes);
    return;
  }
  // Under Fail the result is false even when the video is watched to the end.
  video_.Play(placement, true, [completes, report](bool watched) { report(watched && completes); });
}

void LocalPublisherSdk::ShowInterstitial(const std::string& placement) {
  // An interstitial has no callback to report failure, so under Fail it is simply not shown.
  if (!IsAdAvailable(AdKind::Interstitial) || policy_.kind == AdsPolicy::Kind::Fail) {
    Log::Info(kTag + "Interstitial " + placement + ": not available.");
    return;
  }
  OnAdShown(AdKind::Interstitial);
  Log::Info(kTag + "Interstitial " + placement + ": shown.");
  if (!headless_) video_.Play(placement, false, nullptr);
}

void LocalPublisherSdk::TrackLevelStarted(int level) {
  analytics_.Append({{"event", "level_started"}, {"level", level}});
}

void LocalPublisherSdk::TrackLevelCompleted(int level, int score) {
  analytics_.Append({{"event", "level_completed"}, {"level", level}, {"score", score}});
}

void LocalPublisherSdk::TrackLevelFailed(int level, int score) {
  analytics_.Append({{"event", "level_failed"}, {"level", level}, {"score", score}});
}

void LocalPublisherSdk::TrackEvent(const std::string& name, int value) {
  analytics_.Append({{"event", name}, {"value", value}});
}

std::string LocalPublisherSdk::LocalizedString(const std::string& key) const {
  return localization_.Get(key);
}

void LocalPublisherSdk::RevokeConsent() {
  ++consentRevocations_;
  Log::Info(kTag + "Consent revoked; it will be asked again.");
}

bool LocalPublisherSdk::ShowCustomRatePopup(int rating) {
  // Store prompts are rationed: the game gets to ask once per run, not after every level.
  const bool result = customRatePopupResult_ && !customRatePopupAsked_;
  // Only a granted ask uses up the ration; refusals leave the flag as it was.
  if (result) customRatePopupAsked_ = true;
  Log::Info(kTag + "Custom rate popup (rating " + std::to_string(rating) +
            "): " + (result ? "left to the game." : "not shown."));
  return result;
}

void LocalPublisherSdk::ShowCrossPromotionWidget() { crossPromotionVisible_ = true; }
void LocalPublisherSdk::HideCrossPromotionWidget() { crossPromotionVisible_ = false; }

}  // namespace engine
