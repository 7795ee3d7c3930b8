#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {

// What the game asks of the publisher SDK: ads, analytics, remote configuration, localization,
// consent and the rate prompt. Every call and callback happens on the main thread.
class PublisherSdk {
 public:
  using RewardedCallback = std::function<void(bool rewardEarned)>;
  virtual ~PublisherSdk() = default;

  // The remote game settings, one member per configuration key; empty until they arrive.
  virtual const nlohmann::ordered_json& RemoteGameSettings() const = 0;
  // A number that no other settings of this run carried (0: no remote settings yet, which
  // every SDK shares), so readers can tell when to read the settings again.
  virtual int RemoteGameSettingsVersion() const = 0;
  // Unix seconds of the server's last configuration.
  virtual int RemoteConfigTimestamp() const = 0;

  virtual bool IsInitialized() const = 0;

  virtual bool IsRewardedAvailable(const std::string& placement) const = 0;
  // `onFinished` runs exactly once: true when the reward was earned.
  virtual void ShowRewarded(const std::string& placement, RewardedCallback onFinished) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  // True while a rewarded or interstitial video covers the game.
  virtual bool IsVideoPlaying() const = 0;

  virtual void TrackLevelStarted(int level) = 0;
  virtual void TrackLevelCompleted(int level, int score) = 0;
  virtual void TrackLevelFailed(int level, int score) = 0;
  virtual void TrackEvent(const std::string& name, int value) = 0;

  // The text for `key` in the device language; the key itself when there is none.
  virtual std::string LocalizedString(const std::string& key) const = 0;

  // Nothing while the SDK does not know yet.
  virtual std::optional<bool> IsConsentApplicable() const = 0;
  virtual void RevokeConsent() = 0;

  // True when the SDK leaves the rating prompt to the game's own panel.
  virtual bool ShowCustomRatePopup(int rating) = 0;

  virtual void ShowCrossPromotionWidget() = 0;
  virtual void HideCrossPromotionWidget() = 0;
};

}  // namespace engine
