#pragma once
#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIPanel.h"

namespace game {

class BallVisualData;

// The chest that comes every few wins: a ball skin shown in a closed chest, offered for a
// video. Declining (after a delay), a missing video or a failed one leads on without it; either
// way the level-complete screen follows.
class ChestPanel : public UIPanel {
 public:
  static constexpr const char* OPEN_CHEST_PLACEMENT = "ad_rewarded_open_chest";
  // The scale of the ball's slot while the chest shows.
  static constexpr engine::Vector3 BALL_SCALE{1, 1, 1};

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CanvasGroup> watchAdButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::CanvasGroup> noThanksButton;
  engine::Ref<engine::CanvasGroup> tapToContinueText;
  engine::Ref<engine::MeshRenderer> ballMeshRenderer;

  std::shared_ptr<BallVisualData> reward;
  bool dontShowNoThanksButton = false;

  void describe(engine::FieldVisitor& v) override;
  void OnSetup() override;
  void Show(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  std::shared_ptr<BallVisualData> PickReward() const;
  void SetupRewardData();
  void ShowWatchAdButton();
  void ShowNoThanksButton();
  void ShowTapToContinue();
  void OnWatchAdButton();
  void OnNoThanksButton();
  void OnNextButton();
  void WatchAdOK();
  void WatchAdBAD();
  void Close();

 private:
  engine::Transform* BallSlot() const;
};

}  // namespace game
