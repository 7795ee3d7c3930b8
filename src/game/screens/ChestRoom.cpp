/*
 * Runs the room where keys open nine chests. Show draws the reward list, resets the key, video and
 * chest counters and rebuilds the grid. From then on TryConsumeKey spends a key and
 * GetNextChestReward hands out the list in order, so the chest that was tapped has no influence on
 * what it holds. Running out of keys brings up the video offer, which either refills them or ends
 * the visit, and the ninth chest brings up the next button instead. Every exit goes through Close,
 * which shrinks the chests and then loads the main menu.
 */
#include "game/screens/ChestRoom.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecSdk.h"
#include "game/services/StaticHelper.h"
#include "game/screens/GemsHeader.h"
#include "game/screens/ScreenSound.h"
#include "game/screens/ChestItem.h"
#include "game/screens/NewBallPopup.h"
#include "game/screens/ScreenTweens.h"
#include "game/ui/AdFetchSpinner.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UIFeedback.h"
#include "game/unlocks/BallVisual.h"
#include "game/unlocks/UnlockController.h"

namespace game {

SNIP_REGISTER_COMPONENT(ChestRoom);

namespace {

namespace tween = engine::tween;
using engine::Vector2;
using engine::Vector3;

// All delays and durations here are in seconds of real time.
constexpr float KEYS_APPEAR_DELAY = 2.f;
constexpr float KEY_STAGGER = 0.2f;
constexpr float KEY_POP = 0.4f;
constexpr float BANNER_DELAY = 0.8f;
constexpr float BANNER_GROW = 0.3f;
constexpr float BANNER_HEIGHT = 220.f;
constexpr float BANNER_INSIDE_DELAY = 0.2f;
constexpr float BANNER_INSIDE_POP = 0.3f;
// Added to BANNER_INSIDE_DELAY: the beams start 0.2 + 0.4 = 0.6 seconds after the banner begins to
// grow, which is 1.4 seconds after Show.
constexpr float BEAMS_DELAY = 0.4f;
constexpr float BEAMS_POP = 0.65f;
constexpr float NEW_BALL_POPUP_DELAY = 2.f;
// The fade ends 0.75 + 0.25 = 1 second after the last key is spent, half a second before
// MORE_KEYS_DELAY brings in the buttons.
constexpr float KEYS_FADE_DELAY = 0.75f;
constexpr float KEYS_FADE = 0.25f;
constexpr float MORE_KEYS_DELAY = 1.5f;
constexpr float BUTTON_POP = 0.4f;
constexpr float NEXT_BUTTON_DELAY = 2.f;
constexpr float NEXT_BUTTON_POP_DELAY = 0.25f;
constexpr float CLAIMED_STEP = 0.4f;
constexpr float CLOSE_SHRINK = 0.15f;
constexpr float GEMS_FALLBACK_AMOUNT = 25;
constexpr const char* MORE_KEYS_1 = "ad_rewarded_get_more_keys_1";
constexpr const char* MORE_KEYS_2 = "ad_rewarded_get_more_keys_2";


// The kill comes first because a tween still running on this transform would overwrite the new
// scale on its next step.
void ScaleNow(engine::Transform* transform, float scale) {
  if (!transform) return;
  tween::Kill(transform);
  transform->setLocalScale({scale, scale, scale});
}

}  // namespace

void ChestRoom::describe(engine::FieldVisitor& v) {
  v.field("watchAdButton", watchAdButton);
  v.field("nextButton", nextButton);
  v.field("noThanksButton", noThanksButton);
  v.field("chestsContainer", chestsContainer);
  v.field("chestTemplate", chestTemplate);
  v.field("bestRewardPanel", bestRewardPanel);
  v.field("bestRewardInsidePanel", bestRewardInsidePanel);
  v.field("bestRewardTextContainer", bestRewardTextContainer);
  v.field("nonEngBestRewardTextContainer", nonEngBestRewardTextContainer);
  v.field("bestRewardCheckmark", bestRewardCheckmark);
  v.field("bestRewardGemsAmount", bestRewardGemsAmount);
  v.field("bestRewardGemsAmountText", bestRewardGemsAmountText);
  v.field("bestRewardBallContainer", bestRewardBallContainer);
  v.field("ballVisual", ballVisual);
  v.field("bestRewardGemContainer", bestRewardGemContainer);
  v.field("beams", beams);
  v.field("keysCanvasGroup", keysCanvasGroup);
  v.field("keysList", keysList);
  v.field("keySpriteFull", keySpriteFull);
  v.field("keySpriteEmpty", keySpriteEmpty);
  v.field("keyColorFull", keyColorFull);
  v.field("keyColorEmpty", keyColorEmpty);
  v.field("newBallPopup", newBallPopup);
  v.field("adFetchSpinner", adFetchSpinner);
  v.field("chestColumns", chestColumns);
  v.field("chestSpacing", chestSpacing);
}

void ChestRoom::OnSetup() {
  UIPanel::OnSetup();
  engine::Ref<ChestRoom> self(this);
  if (watchAdButton)
    if (auto* button = watchAdButton->GetComponent<engine::Button>())
      button->onClick.Add([self] {
        if (self) self->OnWatchAdButton();
      });
  if (noThanksButton) noThanksButton->onClick.Add([self] {
    if (self) self->OnNoThanksButton();
  });
  if (nextButton) nextButton->onClick.Add([self] {
    if (self) self->OnNextButton();
  });
}

// The h key leaves a visible room through the same guarded Close as the buttons.
void ChestRoom::Update() {
  const engine::Input* input = world().findService<engine::Input>();
  if (input && IsVisible() && input->GetKeyDown('h')) Close();
}

// The callback returns an empty name when there is no unlock controller or no ball to win, and
// Build then makes the best reward a gem heap. Only the name travels in the reward;
// GetBallForReward turns it back into a ball.
std::vector<ChestReward> ChestRoom::GetChestRewards(int numTimesPlayed) {
  return ChestRewards::Build(
      numTimesPlayed,
      [numTimesPlayed]() -> std::string {
        UnlockController* unlocks = StaticHelper::unlockController;
        if (!unlocks) return {};
        auto ball = unlocks->balls.GetUnlockForPageType(UnlockPageType::ChestRoom, numTimesPlayed);
        return ball ? ball->name : std::string();
      },
      OrlecSdk::GameConfig().chest_room_lucky_chance);
}

// The visit counter is read before it is raised, so the very first visit passes 0 and gets the
// first fixed layout. It is saved at once, so a visit counts even if the player leaves without
// opening a chest. The rewards must be drawn before SetupBestRewardData, which searches them.
void ChestRoom::Show(bool withAnimation) {
  GameController* game = StaticHelper::gameController;
  currentChestRewards = GetChestRewards(game ? game->data.numChestRoomsSeen : 0);
  if (game) ++game->data.numChestRoomsSeen;
  nextRewardIndex = 0;
  availableKeys = 3;
  maxKeys = 3;
  watchAdIndex = 0;
  chestsOpened = 0;
  // Arms Close again; while this stays true, every attempt to leave is ignored.
  closing_ = false;
  UpdateAdFetchSpinnerAdId();
  if (game) game->SaveData();

  // The icons stay at zero scale until the delayed UpdateKeys. That call reads availableKeys when
  // it runs, so a key spent in the meantime appears as an empty one.
  if (keysList)
    for (engine::Transform* icon : keysList->transform()->children()) ScaleNow(icon, 0);
  AfterRealSeconds(KEYS_APPEAR_DELAY, [this] { UpdateKeys(true); }, this);
  // The previous visit may have ended with the keys faded out or still fading.
  if (keysCanvasGroup) {
    tween::Kill(keysCanvasGroup.get());
    keysCanvasGroup->alpha = 1;
  }
  SetupBestRewardData();

  UIPanel::Show(withAnimation);
  if (UIDirector* director = StaticHelper::uiDirector) {
    director->ExitAllLeftHeaders(withAnimation);
    director->ExitAllCenterHeaders(withAnimation);
    director->EnterHeader<GemsHeader>(UIDirector::HeaderLocation::RIGHT, false, withAnimation);
  }

  // OnWatchAdButton turns the group's input off, so a room shown again has to turn it back on.
  if (watchAdButton) {
    watchAdButton->interactable = true;
    watchAdButton->blocksRaycasts = true;
    ScaleNow(watchAdButton->transform(), 0);
  }
  if (noThanksButton) ScaleNow(noThanksButton->transform(), 0);
  if (nextButton) ScaleNow(nextButton->transform(), 0);
  // Must follow SetupBestRewardData, which sets the two text containers to full scale; this call
  // takes them to zero for their pop.
  AnimateBanner();
  // Chests of an earlier visit are still listed if its hide never finished, and would otherwise
  // share the grid with the new ones.
  DestroyChests();
  CreateChests();
  ScreenSound::Play(&Audio::chestRoomOpen);
}

// Collapses the banner at once and schedules its reveal. The delayed call is targeted at
// bestRewardPanel, so the kill at the top also cancels a reveal still waiting from an earlier run.
void ChestRoom::AnimateBanner() {
  if (bestRewardPanel) {
    tween::Kill(bestRewardPanel.get());
    bestRewardPanel->sizeDelta = Vector2{0, 0};
  }
  for (engine::RectTransform* part :
       {bestRewardInsidePanel.get(), bestRewardTextContainer.get(),
        nonEngBestRewardTextContainer.get()})
    if (part) ScaleNow(part->transform(), 0);
  if (beams) ScaleNow(beams.get(), 0);

  AfterRealSeconds(BANNER_DELAY, [this] {
    if (bestRewardPanel)
      engine::UITweens::SizeDelta(bestRewardPanel.get(), {0, BANNER_HEIGHT}, BANNER_GROW)
          ->SetEase(tween::Ease::OutSine)
          ->SetUpdate(true);
    // The contents start popping 0.2 seconds into the banner's 0.3 second growth, so the two
    // movements overlap.
    const float inside = BANNER_INSIDE_DELAY;
    for (engine::RectTransform* part :
         {bestRewardInsidePanel.get(), bestRewardTextContainer.get(),
          nonEngBestRewardTextContainer.get()})
      if (part) ScreenTweens::Pop(part->transform(), 1, BANNER_INSIDE_POP, inside);
    if (beams) ScreenTweens::Pop(beams.get(), 1, BEAMS_POP, inside + BEAMS_DELAY);
  }, bestRewardPanel.get());
}

// Switches every optional part off first, since the room is reused and the last visit may have
// shown the other kind of reward. Build marks one entry as best, so the loop fills the banner
// once.
void ChestRoom::SetupBestRewardData() {
  if (bestRewardCheckmark) ScaleNow(bestRewardCheckmark->transform(), 0);
  if (bestRewardTextContainer) ScaleNow(bestRewardTextContainer->transform(), 1);
  if (nonEngBestRewardTextContainer) ScaleNow(nonEngBestRewardTextContainer->transform(), 1);
  for (engine::GameObject* part : {bestRewardGemsAmount.get(), bestRewardBallContainer.get(),
                                   bestRewardGemContainer.get()})
    if (part) part->SetActive(false);
  for (const ChestReward& reward : currentChestRewards) {
    if (!reward.isBestReward) continue;
    if (reward.type == RewardType::BALL) {
      if (bestRewardBallContainer) bestRewardBallContainer->SetActive(true);
      if (ballVisual) ballVisual->ApplyVisualData(GetBallForReward(reward).get());
    } else {
      if (bestRewardGemsAmount) bestRewardGemsAmount->SetActive(true);
      if (bestRewardGemsAmountText)
        bestRewardGemsAmountText->text = std::to_string(reward.currencyAmount);
    }
  }
}

// Clones the template once per chest and centres the grid on the container. If the template or
// container is missing it logs an error and the room stays without chests.
void ChestRoom::CreateChests() {
  if (!chestTemplate || !chestsContainer) {
    engine::Log::Error(gameObject()->path() + ": the chest room has no chest template or " +
                       "container; no chests to open.");
    return;
  }
  for (int i = 0; i < ChestRewards::CHEST_COUNT; ++i) {
    engine::GameObject* chest =
        world().Instantiate(chestTemplate.get(), chestsContainer->transform());
    if (!chest) continue;
    chest->name = "Chest" + std::to_string(i + 1);
    chest->SetActive(true);
    if (auto* cell = chest->GetComponent<engine::RectTransform>()) {
      // A column count below 1 would divide by zero, hence the floor. The row count rounds up: 4
      // columns give (9 + 3) / 4 = 3 rows.
      const int columns = std::max(1, chestColumns);
      const int rows = (ChestRewards::CHEST_COUNT + columns - 1) / columns;
      // Offsets are measured from the middle of the grid. With 3 columns, chest 0 lands at column
      // -1, row 1 and chest 5 at column 1, row 0; both are then multiplied by the spacing.
      const float column = static_cast<float>(i % columns) - static_cast<float>(columns - 1) / 2;
      const float row = static_cast<float>(rows - 1) / 2 - static_cast<float>(i / columns);
      cell->setAnchoredPosition({column * chestSpacing.x, row * chestSpacing.y});
    }
    if (auto* item = chest->GetComponent<ChestItem>()) item->animate();
    // Listed even when the clone has no ChestItem, so DestroyChests still removes it.
    allChestItems.emplace_back(chest);
  }
}

void ChestRoom::DestroyChests() {
  for (const auto& chest : allChestItems)
    if (chest) engine::Destroy(chest.get());
  allChestItems.clear();
}

// Icons below availableKeys are drawn full, the rest empty, and those from maxKeys on are switched
// off. Without animation the scales are left alone, so spending a key only repaints the row.
void ChestRoom::UpdateKeys(bool animated) {
  if (!keysList) return;
  const auto& icons = keysList->transform()->children();
  for (size_t index = 0; index < icons.size(); ++index) {
    const int i = static_cast<int>(index);
    engine::Transform* icon = icons[index];
    if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
      image->sprite = i < availableKeys ? keySpriteFull : keySpriteEmpty;
      image->color = i < availableKeys ? keyColorFull : keyColorEmpty;
    }
    const bool active = i < maxKeys;
    icon->gameObject()->SetActive(active);
    if (!animated) continue;
    // The sequence below is targeted at the icon, so this also cancels an appearance still waiting
    // from an earlier call.
    ScaleNow(icon, 0);
    // The three icons start at 0.2, 0.4 and 0.6 seconds, each with its own sound; an icon that is
    // switched off stays silent.
    tween::Sequence()
        ->AppendInterval(static_cast<float>(i + 1) * KEY_STAGGER)
        ->AppendCallback([active] {
          if (active) ScreenSound::Play(&Audio::chestRoomKeyAppear);
        })
        ->Append(ScreenTweens::PopTween(icon, 1, KEY_POP))
        ->SetTarget(icon)
        ->SetUpdate(true);
  }
}

// Returns false and changes nothing when no key is left. The check for the ninth chest comes
// before the one for an empty key count, because the last chest can also use up the last key, and
// a video for more keys would then be offered with nothing left to open.
bool ChestRoom::TryConsumeKey() {
  if (availableKeys <= 0) return false;
  --availableKeys;
  ++chestsOpened;
  UpdateKeys(false);
  if (chestsOpened > ChestRewards::CHEST_COUNT - 1)
    OnAllChestsOpened();
  else if (availableKeys == 0)
    OnLastKeyConsumed();
  return true;
}

// Hands out a copy of the next reward and moves the index on. A ball is unlocked right here,
// before its chest has finished opening; gems are not credited here. Past the end of the list it
// logs a warning and returns 25 gems as an ordinary small reward, leaving the index where it is.
ChestReward ChestRoom::GetNextChestReward() {
  const int count = static_cast<int>(currentChestRewards.size());
  if (nextRewardIndex < count) {
    ChestReward reward = currentChestRewards[static_cast<size_t>(nextRewardIndex)];
    ClaimChestReward(reward);
    ++nextRewardIndex;
    return reward;
  }
  engine::Log::Warning("Couldn't find chest reward for index: " + std::to_string(nextRewardIndex) +
                       ", total num rewards: " + std::to_string(count));
  ChestReward fallback;
  fallback.currencyAmount = static_cast<int>(GEMS_FALLBACK_AMOUNT);
  return fallback;
}

// Gem rewards pass through untouched. The ball is unlocked and selected immediately and only the
// popup waits, so leaving the room early does not cost the player the ball. Without a matching
// ball or an unlock controller there is no popup either.
void ChestRoom::ClaimChestReward(const ChestReward& reward) {
  if (reward.type != RewardType::BALL) return;
  auto ball = GetBallForReward(reward);
  UnlockController* unlocks = StaticHelper::unlockController;
  if (!ball || !unlocks) return;
  unlocks->SetUnlocked(*ball, true);
  unlocks->SetSelected(*ball, true);
  // The reward is captured by value: the reference points at a local of GetNextChestReward that no
  // longer exists two seconds later.
  AfterRealSeconds(NEW_BALL_POPUP_DELAY, [this, reward] { ShowNewBallPopup(reward); }, this);
}

std::shared_ptr<BallVisualData> ChestRoom::GetBallForReward(const ChestReward& reward) {
  UnlockController* unlocks = StaticHelper::unlockController;
  return unlocks ? unlocks->balls.GetByName(reward.ballID) : nullptr;
}

void ChestRoom::ShowNewBallPopup(const ChestReward& reward) {
  if (!newBallPopup) return;
  newBallPopup->gameObject()->SetActive(true);
  newBallPopup->SetupVisual(GetBallForReward(reward));
  newBallPopup->Show();
  ScreenSound::Play(&Audio::newBallPopup);
}

// The steps run one after the other: the banner's contents shrink for 0.4 seconds, then the
// checkmark grows for 0.4. If one of the two is missing, the other still plays. The next Show
// undoes both.
void ChestRoom::PlayBestRewardClaimedAnimation() {
  tween::SequencePtr sequence = tween::Sequence();
  if (bestRewardInsidePanel)
    sequence->Append(engine::UITweens::Scale(bestRewardInsidePanel->transform(), 0, CLAIMED_STEP)
                         ->SetEase(tween::Ease::OutQuad));
  if (bestRewardCheckmark)
    sequence->Append(engine::UITweens::Scale(bestRewardCheckmark->transform(), 1, CLAIMED_STEP)
                         ->SetEase(tween::Ease::OutBack));
  sequence->SetUpdate(true);
}

// Fades the keys out, then offers a video for more. The decline button comes in after a further
// configured delay.
void ChestRoom::OnLastKeyConsumed() {
  if (keysCanvasGroup)
    engine::UITweens::Fade(keysCanvasGroup.get(), 0, KEYS_FADE)
        ->SetDelay(KEYS_FADE_DELAY)
        ->SetUpdate(true);
  AfterRealSeconds(MORE_KEYS_DELAY, [this] {
    if (adFetchSpinner) adFetchSpinner->Activate();
    if (watchAdButton) {
      ScreenTweens::Pop(watchAdButton->transform(), 1, BUTTON_POP, 0);
      // Needed for a second offer, because the tap on the first one switched this group off.
      SetButtonGroup(watchAdButton.get(), true);
    }
    if (noThanksButton) {
      // The button takes no taps until its pop has completed. The callback holds its own Ref, so a
      // button that is gone by then is skipped.
      noThanksButton->interactable = false;
      engine::Ref<engine::Button> button = noThanksButton;
      ScreenTweens::Pop(noThanksButton->transform(), 1, BUTTON_POP,
                        OrlecSdk::GameConfig().chest_room_no_thanks_delay)
          ->OnComplete([button] {
            if (button) button->interactable = true;
          });
    }
  }, watchAdButton.get());
}

// The first video of a visit uses the first placement and all later ones the second. The spinner
// and the ad request both read it here, so they agree on the placement.
std::string ChestRoom::GetWatchAdIDForIndex() const {
  return watchAdIndex == 0 ? MORE_KEYS_1 : MORE_KEYS_2;
}

void ChestRoom::UpdateAdFetchSpinnerAdId() {
  if (adFetchSpinner) adFetchSpinner->SetAdId(GetWatchAdIDForIndex());
}

// Input goes off before the video is requested, so a second tap cannot ask for another one. If no
// video is available the room closes, just as it does after a failed one.
void ChestRoom::OnWatchAdButton() {
  if (watchAdButton) {
    tween::Kill(watchAdButton->transform());
    SetButtonGroup(watchAdButton.get(), false);
  }
  ScreenSound::Play(&Audio::uiClick);
  UIFeedback::ButtonPulse();
  const std::string placement = GetWatchAdIDForIndex();
  if (!OrlecSdk::Sdk().IsRewardedAvailable(placement)) {
    Close();
    return;
  }
  engine::Ref<ChestRoom> self(this);
  OrlecSdk::Sdk().ShowRewarded(placement, [self](bool rewardEarned) {
    if (!self) return;
    if (rewardEarned)
      self->WatchAdOK();
    else
      self->WatchAdBAD();
  });
}

// The index must rise before the spinner is updated, or the spinner would keep following the
// placement just used.
void ChestRoom::WatchAdOK() {
  GiveKeysForWatchingAd();
  ++watchAdIndex;
  UpdateAdFetchSpinnerAdId();
}

void ChestRoom::WatchAdBAD() { Close(); }

// Keys are added to the count, not set, and the row pops in again with three icons.
// OnLastKeyConsumed faded the row out, so its alpha has to be restored, and both offer buttons go
// back to zero scale until the keys run out again.
void ChestRoom::GiveKeysForWatchingAd() {
  availableKeys += KEYS_FOR_VIDEO_AD;
  maxKeys = 3;
  UpdateKeys(true);
  if (keysCanvasGroup) {
    tween::Kill(keysCanvasGroup.get());
    keysCanvasGroup->alpha = 1;
  }
  if (watchAdButton) ScaleNow(watchAdButton->transform(), 0);
  if (noThanksButton) ScaleNow(noThanksButton->transform(), 0);
}

void ChestRoom::OnAllChestsOpened() {
  if (keysCanvasGroup)
    engine::UITweens::Fade(keysCanvasGroup.get(), 0, KEYS_FADE)->SetUpdate(true);
  AfterRealSeconds(NEXT_BUTTON_DELAY, [this] {
    if (nextButton) ScreenTweens::Pop(nextButton->transform(), 1, BUTTON_POP, NEXT_BUTTON_POP_DELAY);
  }, nextButton.get());
}

void ChestRoom::OnNoThanksButton() {
  if (noThanksButton) noThanksButton->interactable = false;
  ScreenSound::Play(&Audio::uiClick);
  UIFeedback::ButtonPulse();
  Close();
}

void ChestRoom::OnNextButton() {
  ScreenSound::Play(&Audio::uiClick);
  UIFeedback::ButtonPulse();
  Close();
}

void ChestRoom::Close() {
  // One way out: a second tap while the chests shrink must not start a second level.
  if (closing_) return;
  closing_ = true;
  for (const auto& chest : allChestItems)
    if (chest)
      engine::UITweens::Scale(chest->transform(), 0, CLOSE_SHRINK)->SetUpdate(true);
  if (bestRewardInsidePanel)
    engine::UITweens::Scale(bestRewardInsidePanel->transform(), 0, CLOSE_SHRINK)->SetUpdate(true);
  // Waits exactly as long as the shrink takes. No target is given, so killing the tweens of a
  // widget cannot cancel the way to the menu.
  AfterRealSeconds(CLOSE_SHRINK, [] {
    if (GameController* game = StaticHelper::gameController) game->LoadMainMenuAfterGame(true);
  });
}

// The chests are kept until the hide has ended, so they do not vanish while the room is still on
// screen.
void ChestRoom::OnHideFinished() {
  UIPanel::OnHideFinished();
  DestroyChests();
}

// Changes input only; the scale that hides the button is handled by the callers.
void ChestRoom::SetButtonGroup(engine::CanvasGroup* group, bool on) {
  if (!group) return;
  group->interactable = on;
  group->blocksRaycasts = on;
}

// Callers capture a bare this in their actions, which is sound only because the Ref is tested
// before the action runs. A target lets tween::Kill cancel the waiting call; with a null one it
// simply stays untargeted. The last argument of DelayedCall selects real time.
void ChestRoom::AfterRealSeconds(float delay, std::function<void()> action, const void* target) {
  engine::Ref<ChestRoom> self(this);
  tween::TweenPtr call = tween::DelayedCall(
      delay,
      [self, action = std::move(action)] {
        if (self) action();
      },
      true);
  if (target) call->SetTarget(target);
}

}  // namespace game
