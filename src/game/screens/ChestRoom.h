#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ChestRewards.h"
#include "game/ui/UIPanel.h"

namespace game {

class AdFetchSpinner;
class BallVisual;
class BallVisualData;
class NewBallPopup;

// The reward for three keys: nine closed chests and three keys to open any three of them. Each
// chest reveals the next reward of a sequence fixed when the room opens, so the choice of chest
// only changes where a reward shows. Out of keys, a video gives three more, twice at most; the
// best reward (a ball, or a heap of gems) is shown in a banner from the start.
class ChestRoom : public UIPanel {
 public:
  using RewardType = ChestReward::RewardType;
  static constexpr int KEYS_FOR_VIDEO_AD = 3;

  engine::Ref<engine::CanvasGroup> watchAdButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::RectTransform> chestsContainer;
  engine::Ref<engine::GameObject> chestTemplate;
  engine::Ref<engine::RectTransform> bestRewardPanel;
  engine::Ref<engine::RectTransform> bestRewardInsidePanel;
  engine::Ref<engine::RectTransform> bestRewardTextContainer;
  engine::Ref<engine::RectTransform> nonEngBestRewardTextContainer;
  engine::Ref<engine::RectTransform> bestRewardCheckmark;
  engine::Ref<engine::GameObject> bestRewardGemsAmount;
  engine::Ref<engine::Text> bestRewardGemsAmountText;
  engine::Ref<engine::GameObject> bestRewardBallContainer;
  engine::Ref<BallVisual> ballVisual;
  engine::Ref<engine::GameObject> bestRewardGemContainer;
  engine::Ref<engine::Transform> beams;
  engine::Ref<engine::CanvasGroup> keysCanvasGroup;
  engine::Ref<engine::RectTransform> keysList;
  std::string keySpriteFull = "key";
  std::string keySpriteEmpty = "key";
  engine::Color keyColorFull = engine::Color::white();
  engine::Color keyColorEmpty = engine::Color::white();
  engine::Ref<NewBallPopup> newBallPopup;
  engine::Ref<AdFetchSpinner> adFetchSpinner;
  // The chests stand in a grid of this many columns, cells this far apart (interface pixels).
  int chestColumns = 3;
  engine::Vector2 chestSpacing{330, 300};

  std::vector<ChestReward> currentChestRewards;
  std::vector<engine::Ref<engine::GameObject>> allChestItems;
  int nextRewardIndex = 0;
  int availableKeys = 0;
  int maxKeys = 3;
  int watchAdIndex = 0;
  int chestsOpened = 0;

  void describe(engine::FieldVisitor& v) override;
  void OnSetup() override;
  void Update() override;
  void Show(bool withAnimation) override;
  void OnHideFinished() override;

  // Builds the nine rewards for a player who has seen `numTimesPlayed` rooms before.
  static std::vector<ChestReward> GetChestRewards(int numTimesPlayed);
  bool TryConsumeKey();
  ChestReward GetNextChestReward();
  void ClaimChestReward(const ChestReward& reward);
  static std::shared_ptr<BallVisualData> GetBallForReward(const ChestReward& reward);
  void PlayBestRewardClaimedAnimation();
  void UpdateKeys(bool animated);

  void OnWatchAdButton();
  void OnNoThanksButton();
  void OnNextButton();
  void GiveKeysForWatchingAd();
  void UpdateAdFetchSpinnerAdId();
  std::string GetWatchAdIDForIndex() const;
  void ShowNewBallPopup(const ChestReward& reward);
  void OnLastKeyConsumed();
  void OnAllChestsOpened();
  void Close();
  void WatchAdOK();
  void WatchAdBAD();

 private:
  void SetupBestRewardData();
  void AnimateBanner();
  void CreateChests();
  void DestroyChests();
  void SetButtonGroup(engine::CanvasGroup* group, bool on);
  void AfterRealSeconds(float delay, std::function<void()> action, const void* target = nullptr);
  bool closing_ = false;
};

}  // namespace game
