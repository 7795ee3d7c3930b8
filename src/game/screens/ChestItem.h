#pragma once
#include "engine/math/Vector.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenBase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/screens/ChestRewards.h"

namespace game {

class BallVisual;
class ChestRoom;

// One chest of the chest room: it grows in after its siblings before it, spends a key of the
// room when tapped, opens on the room's next reward and lifts a card out of itself. Gems fly to
// the header (and are credited) once the card has landed. Without keys a tap shakes it.
class ChestItem : public engine::Component {
 public:
  static constexpr float APPEAR_STAGGER = 0.065f;

  engine::Ref<engine::GameObject> chestObject;
  engine::Ref<engine::Animator> chestAnimator;
  engine::Ref<engine::CanvasGroup> rewardPanel;
  engine::Ref<engine::Text> gemsAmountText;
  engine::Ref<engine::GameObject> gemsSmall;
  engine::Ref<engine::GameObject> gemsMedium;
  engine::Ref<engine::GameObject> gemsLarge;
  engine::Ref<engine::GameObject> ballReward;
  engine::Ref<BallVisual> ballVisual;
  // The locked shake's sideways punch, in interface pixels.
  float lockedShake = 25;

  engine::Ref<ChestRoom> chestRoom;
  ChestReward reward;
  bool opened = false;
  engine::Vector3 originalChestScale{1, 1, 1};
  engine::tween::TweenPtr lockedTween;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;

  void animate();
  void OnClick();
  void TryOpen();
  void SetHidden();
  void SetLocked();
  void PlayAppearAnimation();
  void PlayUnlockAnimation();
  void PlayShowRewardAnimation();
  void OnRewardAnimationFinished();
  void SetupRewardData(const ChestReward& shown);
  void OnClickNoKeys();
  void Hide();

 private:
  void SetButtonInteractable(bool on);
};

}  // namespace game
