#pragma once
#include <filesystem>
#include <map>

#include "engine/platform/AdsPolicy.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/LocalizationTable.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/VideoAdPlayer.h"

namespace engine {

// The publisher SDK of stand-alone builds and tests. It reports itself initialized a moment
// after start-up, takes its remote settings from a local file, simulates video ads by an ads
// policy, appends analytics to a JSON-lines file and reads texts from the localization folder.
// The app calls Tick once per frame with the real time step.
class LocalPublisherSdk : public PublisherSdk {
 public:
  static constexpr float kStartupSeconds = 0.5f;

  LocalPublisherSdk();

  // --- set-up by the app and by tests ---
  void SetDataDir(const std::filesystem::path& dataDir) { analytics_.SetDataDir(dataDir); }
  // Headless runs finish every video at once; windowed runs play it on the overlay.
  void SetHeadless(bool headless) { headless_ = headless; }
  void SetAdsPolicy(const AdsPolicy& policy);
  void SetLanguage(const std::string& code) { localization_.SetLanguage(code); }
  const std::string& language() const { return localization_.language(); }
  // Reads a JSON object of remote values; a missing or malformed file is a warning and the
  // built-in configuration stays. The file's modification time is the configuration's stamp.
  bool LoadRemoteConfigFile(const std::filesystem::path& path);
  void ApplyRemoteConfig(const nlohmann::ordered_json& settings, int timestamp);
  void SetRemoteConfigTimestamp(int timestamp) { remoteTimestamp_ = timestamp; }
  void SetConsentApplicable(std::optional<bool> applicable) { consentApplicable_ = applicable; }
  // True: the first ask of the run is left to the game, later ones are not (setting re-arms it).
  void SetCustomRatePopupResult(bool result) {
    customRatePopupResult_ = result;
    customRatePopupAsked_ = false;
  }

  void Tick(float realSeconds);

  // --- state for the app's overlay and for tests ---
  VideoAdPlayer& videoPlayer() { return video_; }
  const std::vector<nlohmann::ordered_json>& trackedEvents() const { return analytics_.events(); }
  int consentRevocations() const { return consentRevocations_; }
  bool crossPromotionWidgetVisible() const { return crossPromotionVisible_; }

  // --- PublisherSdk ---
  const nlohmann::ordered_json& RemoteGameSettings() const override { return remoteSettings_; }
  int RemoteGameSettingsVersion() const override { return remoteVersion_; }
  int RemoteConfigTimestamp() const override { return remoteTimestamp_; }
  bool IsInitialized() const override { return clock_ >= kStartupSeconds; }
  bool IsRewardedAvailable(const std::string& placement) const override;
  void ShowRewarded(const std::string& placement, RewardedCallback onFinished) override;
  void ShowInterstitial(const std::string& placement) override;
  bool IsVideoPlaying() const override { return video_.playing(); }
  void TrackLevelStarted(int level) override;
  void TrackLevelCompleted(int level, int score) override;
  void TrackLevelFailed(int level, int score) override;
  void TrackEvent(const std::string& name, int value) override;
  std::string LocalizedString(const std::string& key) const override;
  std::optional<bool> IsConsentApplicable() const override { return consentApplicable_; }
  void RevokeConsent() override;
  bool ShowCustomRatePopup(int rating) override;
  void ShowCrossPromotionWidget() override;
  void HideCrossPromotionWidget() override;

 private:
  enum class AdKind { Rewarded, Interstitial };
  bool IsAdAvailable(AdKind kind) const;
  void OnAdShown(AdKind kind);

  AdsPolicy policy_;
  bool headless_ = true;
  float clock_ = 0;
  std::map<AdKind, float> readyAt_;
  VideoAdPlayer video_;
  AnalyticsLog analytics_;
  LocalizationTable localization_;
  nlohmann::ordered_json remoteSettings_ = nlohmann::ordered_json::object();
  int remoteVersion_ = 0;
  int remoteTimestamp_ = 0;
  std::optional<bool> consentApplicable_ = false;
  bool customRatePopupResult_ = true;
  bool customRatePopupAsked_ = false;
  int consentRevocations_ = 0;
  bool crossPromotionVisible_ = false;
};

}  // namespace engine
