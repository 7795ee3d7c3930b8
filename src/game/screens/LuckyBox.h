#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/ui/UIPanel.h"

namespace game {

class AdFetchSpinner;
class BallVisualData;

// The chest variant switched on remotely: a box opened for a video gives gems or, when the roll
// is rare, a ball skin or twice the gems. The rare chance, saved between visits, rises by a step
// at every visit until a rare open resets it; at 100 % the next open is rare for certain.
class LuckyBox : public UIPanel, public GameController::LuckyBoxOffer {
 public:
  static constexpr const char* KEY_LUCKY_BOX_DATA = "KEY_LUCKY_BOX_DATA";
  static constexpr const char* OPEN_CHEST_PLACEMENT = "ad_rewarded_open_chest";
  enum class REWARD_TYPE : int32_t { GEMS = 0, BALL = 1 };

  // Rebuilt from the remote configuration at set-up; never saved.
  struct Config {
    bool enabled = false;
    bool meter_visible = false;
    int gems_min = 200;
    int gems_max = 300;
    int gems_rare_multiplier = 2;
    float rare_base_chance = 0.5f;
    float rare_base_chance_first = 0.5f;
    float rare_chance_increase = 0.25f;
    bool rare_reset_enabled = false;
    float rare_gems_chance = 0.1f;
    static Config FromRemote();
  };
  // Saved under KEY_LUCKY_BOX_DATA.
  struct Data {
    float rareChance = 0;
    bool resetLast = false;
    void describe(engine::FieldVisitor& v);
  };

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> rareChanceFillAnimator;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> rareChanceFill;
  engine::Ref<engine::Image> rareChanceFillAdded;
  engine::Ref<engine::Text> rareChanceText;
  engine::Ref<engine::Transform> rareChanceBar;
  engine::Ref<engine::CanvasGroup> title;
  engine::Ref<engine::CanvasGroup> takeButton;
  engine::Ref<engine::CanvasGroup> noThanksButton;
  engine::Ref<engine::CanvasGroup> continueButton;
  engine::Ref<engine::CanvasGroup> stateCollect;
  engine::Ref<engine::CanvasGroup> stateContinue;
  engine::Ref<engine::MeshRenderer> ballMeshRenderer;
  engine::Ref<engine::Image> rareRibbon;
  engine::Ref<engine::GameObject> rewardGems;
  engine::Ref<engine::GameObject> rewardBall;
  engine::Ref<engine::Text> labelGemRewardCommon;
  engine::Ref<engine::Text> labelGemRewardRare;
  engine::Ref<engine::RectTransform> gemSpawnPos;
  engine::Ref<AdFetchSpinner> adFetchSpinner;
  engine::Color basicColor = engine::Color::white();
  engine::Color rareColor = engine::Color::white();

  Config config;
  Data data;
  bool rareReward = false;
  bool gems = false;
  int gemReward = -1;
  std::shared_ptr<BallVisualData> ballReward;
  float rareChanceBarScaledUp = 1.3f;

  void describe(engine::FieldVisitor& v) override;
  void OnSetup() override;
  void Show(bool withAnimation) override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  bool IsEnabled() const override { return config.enabled; }
  bool ShouldShowLuckyBox() const override;
  void OnOpenButton();
  void OnOpenAdOK();
  void OnNoThanks();
  void OnContinueButton();
  void OnResetButton();
  REWARD_TYPE GetRewardType(bool rare) const;
  int GetGemReward(bool rare) const;
  std::shared_ptr<BallVisualData> GetBallReward() const;
  void OpenBoxBall();
  void OpenBoxGems(bool rare);
  void Close();
  void InitData();
  void SaveData();

  // Whole percent shown for a chance: never above 100 although the chance can reach 1.01.
  static int PercentOf(float chance);
  static bool IsFull(float chance);

 private:
  void AnimateMeterStep(float step);
  void SetPercentText(float chance);
};

}  // namespace game
