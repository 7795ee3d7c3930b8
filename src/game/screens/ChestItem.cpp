/*
 * Drives one chest from its appearance to its reward. animate hides it and, after a stagger, plays
 * the growth that makes it clickable. A click goes to TryOpen, which spends a key from the
 * ChestRoom above, draws a reward and starts the opening; a delayed call then shows the card, and
 * the card's sequence ends in OnRewardAnimationFinished, which spawns the gems. The reward field
 * carries the draw across these delays. Without a key the chest shakes and stays closed.
 */
#include "game/screens/ChestItem.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/flow/GameController.h"
#include "game/services/StaticHelper.h"
#include "game/screens/ScreenSound.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/ScreenTweens.h"
#include "game/unlocks/BallVisual.h"

namespace game {

SNIP_REGISTER_COMPONENT(ChestItem);

namespace {

namespace tween = engine::tween;
using engine::Vector3;

constexpr float APPEAR_GROW = 0.5f;
constexpr float REVEAL_DELAY = 0.85f;
constexpr float CARD_RISE = 0.285f;
// The card starts at this anchored height and lands on 0 in one jump.
constexpr float CARD_START_Y = -20.f;
constexpr float CARD_JUMP = 120.f;
constexpr float BALL_GROW = 0.25f;
constexpr int MAX_VISUAL_GEMS = 50;
constexpr float GEMS_SPREAD = 1.f;
constexpr float SHAKE_MOVE = 0.45f;
constexpr int SHAKE_MOVE_VIBRATO = 20;
constexpr float SHAKE_TURN = 0.3f;
constexpr float SHAKE_TURN_DEGREES = 5.f;
constexpr int SHAKE_TURN_VIBRATO = 15;
// Springs back fully (elasticity is kept within 0..1).
constexpr float SHAKE_ELASTICITY = 1.f;
constexpr float HIDE_SHRINK = 0.15f;

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void ChestItem::describe(engine::FieldVisitor& v) {
  v.field("chestObject", chestObject);
  v.field("chestAnimator", chestAnimator);
  v.field("rewardPanel", rewardPanel);
  v.field("gemsAmountText", gemsAmountText);
  v.field("gemsSmall", gemsSmall);
  v.field("gemsMedium", gemsMedium);
  v.field("gemsLarge", gemsLarge);
  v.field("ballReward", ballReward);
  v.field("ballVisual", ballVisual);
  v.field("lockedShake", lockedShake);
}

void ChestItem::Awake() {
  // Climbs from the parent upward and stops at the nearest ChestRoom; if there is none, clicks do
  // nothing.
  for (engine::Transform* up = transform()->parent(); up && !chestRoom; up = up->parent())
    chestRoom = up->gameObject()->GetComponent<ChestRoom>();
  // Must be read before SetHidden sets the scale to zero, since the appear tween grows back to
  // this size.
  if (chestObject) originalChestScale = chestObject->transform()->localScale();
  if (ballReward) ballReward->transform()->setLocalScale(Vector3::zero());
  // The handler tests the Ref first, so a click that arrives after the item is gone has no effect.
  engine::Ref<ChestItem> self(this);
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.Add([self] {
      if (self) self->OnClick();
    });
}

void ChestItem::animate() {
  SetHidden();
  // Stays off until PlayAppearAnimation, so a chest that isn't visible yet can't take a key.
  SetButtonInteractable(false);
  // The first sibling gets no delay, and the fourth, index 3, waits three staggers.
  const float delay = static_cast<float>(transform()->GetSiblingIndex()) * APPEAR_STAGGER;
  engine::Ref<ChestItem> self(this);
  tween::DelayedCall(
      delay,
      [self] {
        if (self) self->PlayAppearAnimation();
      },
      true)
      ->SetTarget(this);
}

void ChestItem::SetHidden() {
  if (chestObject) chestObject->transform()->setLocalScale(Vector3::zero());
  SetLocked();
}

void ChestItem::SetLocked() {
  opened = false;
  if (rewardPanel) rewardPanel->alpha = 0;
}

void ChestItem::PlayAppearAnimation() {
  if (chestObject) {
    tween::Kill(chestObject->transform());
    engine::UITweens::Scale(chestObject->transform(), originalChestScale, APPEAR_GROW)
        ->SetEase(tween::Ease::OutElastic, ScreenTweens::AMPLITUDE, ScreenTweens::PERIOD)
        ->SetUpdate(true);
  }
  if (chestAnimator) chestAnimator->SetTrigger("Appear");
  SetButtonInteractable(true);
}

void ChestItem::OnClick() { TryOpen(); }

void ChestItem::TryOpen() {
  // Checked before the key is taken, so a second click on an open chest costs nothing.
  if (opened || !chestRoom) return;
  if (!chestRoom->TryConsumeKey()) {
    OnClickNoKeys();
    return;
  }
  // Set only once a key has been taken, so a refused click leaves the chest ready for another try.
  opened = true;
  reward = chestRoom->GetNextChestReward();
  SetupRewardData(reward);
  PlayUnlockAnimation();
}

void ChestItem::SetupRewardData(const ChestReward& shown) {
  using Type = ChestReward::RewardType;
  if (gemsAmountText)
    gemsAmountText->text =
        shown.type == Type::BALL ? std::string() : std::to_string(shown.currencyAmount);
  // All four pictures go off first, so one left from an earlier reward can't show beside the new
  // one.
  for (engine::GameObject* picture :
       {gemsSmall.get(), gemsMedium.get(), gemsLarge.get(), ballReward.get()})
    SetActive(picture, false);
  switch (shown.type) {
    case Type::GEMS_SMALL:
      SetActive(gemsSmall.get(), true);
      break;
    case Type::GEMS_MEDIUM:
      SetActive(gemsMedium.get(), true);
      break;
    case Type::GEMS_LARGE:
      SetActive(gemsLarge.get(), true);
      break;
    case Type::BALL:
      SetActive(ballReward.get(), true);
      if (ballVisual) ballVisual->ApplyVisualData(ChestRoom::GetBallForReward(shown).get());
      break;
  }
}

void ChestItem::PlayUnlockAnimation() {
  if (chestAnimator) chestAnimator->SetTrigger("Open");
  ScreenSound::Play(reward.type == ChestReward::RewardType::BALL ? &Audio::chestOpenBall
                                                                 : &Audio::chestOpenGems);
  engine::Ref<ChestItem> self(this);
  tween::DelayedCall(
      REVEAL_DELAY,
      [self] {
        if (self) self->PlayShowRewardAnimation();
      },
      true)
      ->SetTarget(this);
}

void ChestItem::PlayShowRewardAnimation() {
  // Without a card to show, the reward step still runs, so the gems aren't skipped.
  if (!rewardPanel) {
    OnRewardAnimationFinished();
    return;
  }
  rewardPanel->alpha = 1;
  engine::Transform* card = rewardPanel->transform();
  tween::Kill(card);
  card->setLocalScale(Vector3::zero());
  auto* rect = rewardPanel->GetComponent<engine::RectTransform>();
  tween::SequencePtr sequence = tween::Sequence();
  sequence->Append(engine::UITweens::Scale(card, 1, CARD_RISE));
  if (rect) {
    tween::Kill(rect);
    // The card drops to y -20, keeps its x and z, and jumps to y 0 while it grows.
    const Vector3 at = rect->anchoredPosition3D();
    rect->setAnchoredPosition3D({at.x, CARD_START_Y, at.z});
    engine::Ref<engine::RectTransform> held(rect);
    sequence->Join(tween::Jump(
        [held] { return held ? held->anchoredPosition() : engine::Vector2{}; },
        [held](engine::Vector2 p) {
          if (held) held->setAnchoredPosition(p);
        },
        engine::Vector2{at.x, 0}, CARD_JUMP, 1, CARD_RISE));
  }
  // Appended whenever ballReward is set, even for gems, so the sequence then lasts 0.285 + 0.25 =
  // 0.535 seconds before the gems spawn.
  if (ballReward) sequence->Append(engine::UITweens::Scale(ballReward->transform(), 1, BALL_GROW));
  engine::Ref<ChestItem> self(this);
  sequence->SetTarget(card)->SetUpdate(true)->OnComplete([self] {
    if (self) self->OnRewardAnimationFinished();
  });
}

void ChestItem::OnRewardAnimationFinished() {
  // A reward with no currency spawns nothing here; the best-reward animation below is decided
  // separately.
  if (reward.currencyAmount > 0)
    if (GameController* game = StaticHelper::gameController)
      game->SpawnUIGems(reward.currencyAmount,
                        rewardPanel ? rewardPanel->GetComponent<engine::RectTransform>() : nullptr,
                        MAX_VISUAL_GEMS, GEMS_SPREAD, false);
  if (reward.isBestReward && chestRoom) chestRoom->PlayBestRewardClaimedAnimation();
}

void ChestItem::OnClickNoKeys() {
  ScreenSound::Play(&Audio::chestLocked);
  // Built on the first refused click and kept, because auto-kill is off; later clicks replay the
  // same sequence.
  if (!lockedTween) {
    engine::Transform* shaken = chestAnimator ? chestAnimator->transform() : transform();
    // Layout places interface objects by their anchored position, so that is what shakes.
    engine::Ref<engine::RectTransform> rect =
        shaken->gameObject()->GetComponent<engine::RectTransform>();
    // Both shakes start together; the turn ends at 0.3 seconds and the sideways one at 0.45.
    // Without a RectTransform only the turn is seen.
    lockedTween = tween::Sequence()
                      ->Join(tween::Punch(
                          [rect] { return rect ? rect->anchoredPosition3D() : Vector3{}; },
                          [rect](Vector3 p) {
                            if (rect) rect->setAnchoredPosition3D(p);
                          },
                          Vector3{lockedShake, 0, 0}, SHAKE_MOVE, SHAKE_MOVE_VIBRATO,
                          SHAKE_ELASTICITY))
                      ->Join(engine::TweenShortcuts::PunchRotation(
                          shaken, {0, 0, SHAKE_TURN_DEGREES}, SHAKE_TURN, SHAKE_TURN_VIBRATO,
                          SHAKE_ELASTICITY))
                      ->SetAutoKill(false)
                      ->SetUpdate(true);
  }
  // Restarting rewinds to the beginning, so quick clicks don't add one shake's offset to another.
  lockedTween->Restart();
}

void ChestItem::Hide() {
  // Shrinks the whole item, while the appear and hidden states scale chestObject alone.
  engine::UITweens::Scale(transform(), 0, HIDE_SHRINK)->SetUpdate(true);
}

void ChestItem::SetButtonInteractable(bool on) {
  if (auto* button = GetComponent<engine::Button>()) button->interactable = on;
}

}  // namespace game
