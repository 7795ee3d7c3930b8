/*
 * Runs the level-complete screen around a meter that fills toward unlocking a can. Show decides
 * which buttons may appear, picks the can and saves the new progress, while the screen still
 * displays the old value. ShowAnimation pops the parts in and later starts the fill, which ends
 * either in the unlock offer or in the next button. The can's name lives in the preference store
 * and the progress in the game controller's data, so both carry over between wins. Leaving through
 * next, no-thanks or the video goes by way of BackToMainMenu.
 */
#include "game/screens/GameWin.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/OrlecTracker.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/screens/BackToMainMenu.h"
#include "game/economy/CanUnlockChoice.h"
#include "game/economy/CanUnlockMeter.h"
#include "game/screens/Gameplay.h"
#include "game/screens/GemsHeader.h"
#include "game/screens/ScreenPopIn.h"
#include "game/screens/ScreenSound.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/ui/AdFetchSpinner.h"
#include "game/ui/UIDirector.h"
#include "engine/math/GameRandom.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/UnlockController.h"

namespace game {

SNIP_REGISTER_COMPONENT(GameWin);

namespace {

using engine::Vector3;
namespace tween = engine::tween;

constexpr float POP_STAGGER = 0.25f;
// Separate from POP_STAGGER: this one only times when the show counts as finished, not when
// objects pop in.
constexpr float SHOWN_STAGGER = 0.1f;
constexpr float FILL_DURATION = 0.5f;
// The mask starts this much after the percentage count, so it ends at 0.55 s while the count ends
// at 0.5 s.
constexpr float MASK_LAG = 0.05f;
constexpr float BUTTON_POP = 0.4f;
constexpr float CHEST_ROOM_POP = 0.5f;
constexpr float CHEST_ROOM_PERIOD = 0.65f;
constexpr float UNLOCKED_GROW = 0.2f;
constexpr float SILHOUETTE_FADE = 0.15f;
constexpr float CAN_PUNCH = 0.15f;
constexpr float CAN_PUNCH_DURATION = 0.5f;
constexpr float GET_IT_DELAY = 0.6f;
constexpr float NO_THANKS_DELAY = 3.f;
constexpr float NO_THANKS_FADE = 0.5f;
// Material property for the upcoming can: set to 1 while the can is locked and faded to 0 when it
// is revealed.
constexpr const char* SILHOUETTE = "_SilluetteRatio";

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The renderer's own material, so one can's colours never reach another object.
engine::MaterialPtr MaterialOf(engine::GameObject* object) {
  if (!object) return nullptr;
  auto* renderer = object->GetComponent<engine::Renderer>();
  return renderer ? renderer->material() : nullptr;
}

engine::PreferenceStore& Store() { return PersistentData::Store(); }

// Null entries are skipped, so the result can be shorter than the input and its indexes need not
// match.
std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<TargetVisualData>>& cans) {
  std::vector<std::string> names;
  for (const auto& can : cans)
    if (can) names.push_back(can->name);
  return names;
}

// Accepts null, so a scene may leave out a button without further checks at the call.
void Bind(engine::Button* button, std::function<void()> handler) {
  if (button) button->onClick.Add(std::move(handler));
}

}  // namespace

// Hands the visitor the scene references and the meter delay. Values worked out at each show, such
// as toUnlock and chestRoomAppear, are left out.
void GameWin::describe(engine::FieldVisitor& v) {
  v.field("objectsToAnimate", objectsToAnimate);
  v.field("adFetchSpinner", adFetchSpinner);
  v.field("nextButtonView", nextButtonView);
  v.field("canOpenView", canOpenView);
  v.field("canView", canView);
  v.field("canMask", canMask);
  v.field("canProgress", canProgress);
  v.field("unlockedVisual", unlockedVisual);
  v.field("coverCan", coverCan);
  v.field("upcommingCan", upcommingCan);
  v.field("unlockParticles", unlockParticles);
  v.field("noThanks", noThanks);
  v.field("chestRoomButton", chestRoomButton);
  v.field("restartButton", restartButton);
  v.field("nextButton", nextButton);
  v.field("getItButton", getItButton);
  v.field("noThanksButton", noThanksButton);
  v.field("meterStartDelay", meterStartDelay);
}

// The handlers are added here and not in Show, because the panel can be shown many times and each
// further Add would make one tap run its handler again.
void GameWin::OnSetup() {
  UIPanel::OnSetup();
  if (adFetchSpinner) adFetchSpinner->SetAdId(UNLOCK_CAN_PLACEMENT);
  BindButtons();
}

void GameWin::BindButtons() {
  Bind(nextButton, [this] { OnNextButton(); });
  Bind(getItButton, [this] { OnGetItButton(); });
  Bind(noThanksButton, [this] { OnNoThanksButton(); });
  if (restartButton)
    Bind(restartButton->GetComponent<engine::Button>(), [this] { OnRestartButton(); });
  if (chestRoomButton)
    Bind(chestRoomButton->GetComponent<engine::Button>(), [this] { OnChestRoomButton(); });
}

void GameWin::Show(bool withAnimation) {
  UIPanel::Show(withAnimation);
  if (adFetchSpinner) adFetchSpinner->Activate();
  SetActive(chestRoomButton, false);

  // Both read the record before this win's step: the win that completes a can keeps the chest
  // room for a later win.
  GameController* game = StaticHelper::gameController;
  chestRoomAppear = game && game->HaveKeysToStartOpeningChests() && !game->WillUnlockCanNextTime();
  const bool restartEnabled =
      OrlecConfigAccess::IsOn(OrlecSdk::GameConfig().gamewin_restart_enabled);
  // The chest room takes precedence: restart stays hidden when it appears, even with restart
  // enabled in the config.
  SetActive(restartButton, restartEnabled && !chestRoomAppear);

  // This test can itself choose and store a can, so PrepareMeter then finds the same one by its
  // stored name.
  if (ShouldShowCanView()) {
    PrepareMeter();
  } else {
    SetActive(canView, false);
    SetActive(nextButtonView, false);
    SetActive(canOpenView, false);
  }

  if (showGems) {
    if (UIDirector* director = StaticHelper::uiDirector)
      director->EnterHeader<GemsHeader>(UIDirector::HeaderLocation::RIGHT, false, true);
    // One-shot request: cleared after use, so a later show brings in the gems header only if it is
    // set again.
    showGems = false;
  }
}

// Draws the meter at the progress from before this win and saves the progress after it. The two
// private values, old progress and step, are kept for OnCanAnimationCanPlay, which animates the
// difference.
void GameWin::PrepareMeter() {
  SetActive(nextButtonView, false);
  SetActive(canOpenView, false);
  GameController* game = StaticHelper::gameController;
  lastCanUnlockprogress = game ? game->data.canUnlockProgress : 0;
  const float randomStep = GameRandom::Range(OrlecConfigAccess::GetCanUnlockProgressMin(),
                                             OrlecConfigAccess::GetCanUnlockProgressMax());
  // The step depends on the old progress as well as on the random draw, so lastCanUnlockprogress
  // must be read first.
  addCanUnlockProgress = CanUnlockMeter::StepAfterWin(
      lastCanUnlockprogress, randomStep, OrlecConfigAccess::GetCanUnlockProgressCriticalMass());
  SetUnlockProgress(lastCanUnlockprogress);
  // Must come before DressCans, which reads toUnlock. The pointer also keeps the can for OnAdOK
  // after its stored name has been cleared.
  toUnlock = GetCanUnlock();
  DressCans();
  // Saved at once, so leaving the screen early cannot replay the step.
  if (game) {
    game->data.canUnlockProgress =
        CanUnlockMeter::SavedProgress(lastCanUnlockprogress, addCanUnlockProgress);
    game->SaveData();
  }
}

// Gives the upcoming can its texture and the cover its two colours, with ColorB as the first and
// ColorA as the second. Without a can the materials keep what they had.
void GameWin::DressCans() {
  if (!toUnlock) return;
  if (engine::MaterialPtr upcoming = MaterialOf(upcommingCan))
    upcoming->SetTexture("_MainTex", toUnlock->texture);
  if (engine::MaterialPtr cover = MaterialOf(coverCan)) {
    cover->SetColor("_Color", toUnlock->ColorB);
    cover->SetColor("_Color2", toUnlock->ColorA);
  }
}

void GameWin::ShowAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  StopFade();
  canvasGroup->alpha = 1;
  for (size_t i = 0; i < objectsToAnimate.size(); ++i)
    ScreenPopIn::Play(objectsToAnimate[i], static_cast<float>(i) * POP_STAGGER, withAnimation);

  // The meter waits for the pop-in; the call targets the panel so a hide cancels it.
  tween::DelayedCall(
      withAnimation ? meterStartDelay : 0, [this] { OnCanAnimationCanPlay(); }, true)
      ->SetTarget(this)
      ->SetLink(lifetime());

  // One stagger fewer than there are objects: four give 4 * 0.1 - 0.1 = 0.3 s. One object gives 0
  // and none gives -0.1, and both finish at once without a delayed call.
  const float shownAfter =
      static_cast<float>(objectsToAnimate.size()) * SHOWN_STAGGER - SHOWN_STAGGER;
  if (shownAfter <= 0) {
    OnShowFinished();
    return;
  }
  tween::DelayedCall(
      shownAfter, [this] { OnShowFinished(); }, true)
      ->SetTarget(canvasGroup.get())
      ->SetLink(canvasGroup->lifetime());
}

void GameWin::HideAnimation(bool) {
  // A panel that is not visible skips everything, including OnHideFinished and the removal of the
  // level-complete particles.
  if (!IsVisible()) return;
  if (canvasGroup) canvasGroup->alpha = 0;
  OnHideFinished();
  if (GameController* game = StaticHelper::gameController) game->HideLevelCompleteParticles();
}

void GameWin::OnCanAnimationCanPlay() {
  if (!ShouldShowCanView()) {
    ShowNextButton();
    return;
  }
  // The sum may pass 1, for example 0.85 + 0.3 = 1.15; PlayCanUnlockProgress clamps it before
  // animating.
  PlayCanUnlockProgress(lastCanUnlockprogress, lastCanUnlockprogress + addCanUnlockProgress, 0);
}

// More than a plain query: GetCanUnlock may choose a can and write it to the store. With the
// feature disabled the call is skipped and nothing is chosen.
bool GameWin::ShouldShowCanView() {
  return OrlecConfigAccess::GetCanUnlockEnabled() && GetCanUnlock() != nullptr;
}

// The stored name keeps the same can as the goal over several wins, until ShowCanUnlock clears it.
// A name that no longer resolves is erased and replaced by a new choice. Null means that there is
// no unlock controller or nothing left to choose.
std::shared_ptr<TargetVisualData> GameWin::GetCanUnlock() {
  UnlockController* unlocks = StaticHelper::unlockController;
  if (!unlocks) return nullptr;
  const std::string chosen = Store().GetString(KEY_CAN_UNLOCK_NEXT_CAN, "");
  if (!chosen.empty()) {
    if (auto can = unlocks->targets.GetByName(chosen)) return can;
    // A can removed from the list since it was chosen: choose again rather than lose the meter.
    engine::Log::Warning("Can to unlock \"" + chosen + "\" is not in the can list; choosing again");
    Store().SetString(KEY_CAN_UNLOCK_NEXT_CAN, "");
  }
  return ChooseCan();
}

// Collects everything CanUnlockChoice needs and leaves the decision to it. The unlock controller
// is used without a check, so callers must have made sure that it exists, as GetCanUnlock does.
std::shared_ptr<TargetVisualData> GameWin::ChooseCan() {
  UnlockController* unlocks = StaticHelper::unlockController;
  auto& targets = unlocks->targets;
  GameController* game = StaticHelper::gameController;

  CanUnlockChoice::Input input;
  input.numCansSeen = game ? game->data.numCansSeen : 0;
  std::vector<UnlockPage*> randomPages = targets.GetPagesByType(UnlockPageType::Random);
  if (!randomPages.empty())
    input.firstRandomPage = NamesOf(randomPages.front()->GetAllItems<TargetVisualData>());
  input.randomCans = NamesOf(targets.GetAllItemsByPageType(UnlockPageType::Random));
  if (targets.starting) input.startingCan = targets.starting->name;
  input.recentCans =
      CanUnlockChoice::ParseRecent(Store().GetString(KEY_CAN_UNLOCK_LAST_3_CANS, "[]"));
  // Names that are not in the target list count as locked. The lambda refers to targets by
  // reference, which holds because the input does not leave this function.
  input.isUnlocked = [unlocks, &targets](const std::string& name) {
    auto can = targets.GetByName(name);
    return can && unlocks->IsUnlocked(*can);
  };

  std::optional<CanUnlockChoice::Result> result = CanUnlockChoice::Choose(input);
  // With no choice the store is left untouched, so the next call tries again from the same state.
  if (!result) return nullptr;
  Store().SetString(KEY_CAN_UNLOCK_LAST_3_CANS, CanUnlockChoice::FormatRecent(result->recentCans));
  Store().SetString(KEY_CAN_UNLOCK_NEXT_CAN, result->can);
  return targets.GetByName(result->can);
}

// Puts the whole meter back into its locked look: cover and percentage visible, silhouette full,
// unlocked visual and particles off. This undoes what ShowCanUnlock did on an earlier show.
void GameWin::SetUnlockProgress(float progress) {
  progress = std::clamp(progress, 0.f, 1.f);
  SetMaskProgress(progress);
  SetPercent(CanUnlockMeter::RoundedPercent(progress));
  SetActive(unlockedVisual, false);
  SetActive(coverCan, true);
  if (canProgress) canProgress->gameObject()->SetActive(true);
  SetSilhouette(1);
  SetActive(unlockParticles, false);
}

// Animates the mask and the percentage from start to end, then decides what follows. Both values
// are clamped first, so the mask never scales beyond its full height.
void GameWin::PlayCanUnlockProgress(float start, float end, float delay) {
  start = std::clamp(start, 0.f, 1.f);
  end = std::clamp(end, 0.f, 1.f);
  SetMaskProgress(start);
  SetPercent(CanUnlockMeter::RoundedPercent(start));
  if (canMask) {
    engine::Transform* mask = canMask->transform();
    // Stops the earlier scale and also the earlier count, as the count below names the mask as its
    // target.
    tween::Kill(mask);
    engine::UITweens::Scale(mask, Vector3{1, end, 1}, FILL_DURATION)
        ->SetDelay(delay + MASK_LAG)
        ->SetUpdate(true);
    // Shared because the tween's callback goes on using the tick state after this function has
    // returned.
    auto ticks = std::make_shared<CanUnlockMeter::Ticks>(start);
    tween::Value(start, end, FILL_DURATION,
                 [this, ticks](float x) {
                   SetPercent(CanUnlockMeter::CountingPercent(x));
                   if (ticks->Advance(x)) ScreenSound::Play(&Audio::canOpenProgress);
                 })
        ->SetDelay(delay)
        ->SetUpdate(true)
        ->SetTarget(mask)
        ->SetLink(mask->lifetime());
  }
  // Stands outside the mask check, so a scene without a mask still reaches the next button or the
  // unlock offer. It fires when the count ends, at delay + 0.5 s.
  tween::DelayedCall(
      delay + FILL_DURATION,
      [this, end] {
        if (CanUnlockMeter::IsFull(end))
          ShowCanUnlock();
        else
          ShowNextButton();
      },
      true)
      ->SetTarget(this)
      ->SetLink(lifetime());
}

void GameWin::ShowNextButton() {
  OrlecSdk::Sdk().ShowCrossPromotionWidget();
  // The chest room button replaces the next button, which Show has already hidden, so the early
  // return leaves only one way on.
  if (chestRoomAppear) {
    SetActive(chestRoomButton, true);
    ScreenPopIn::Play(chestRoomButton, 0, true, CHEST_ROOM_POP, CHEST_ROOM_PERIOD);
    return;
  }
  SetActive(canOpenView, false);
  SetActive(nextButtonView, true);
  ScreenPopIn::Play(nextButtonView, 0, true, BUTTON_POP);
}

// Reveals the completed can and offers it for a video. The cover and percentage give way to the
// unlocked visual, and the no-thanks choice follows late. The can counts as seen from here on,
// whether or not the player takes it.
void GameWin::ShowCanUnlock() {
  OrlecSdk::Sdk().HideCrossPromotionWidget();
  ScreenSound::Play(&Audio::canOpenComplete);

  if (unlockedVisual) {
    unlockedVisual->SetActive(true);
    engine::Transform* visual = unlockedVisual->transform();
    // Any earlier scale tween is stopped before the reset to zero, otherwise it would fight with
    // the growth that starts here.
    tween::Kill(visual);
    visual->setLocalScale(Vector3::zero());
    engine::UITweens::Scale(visual, 1, UNLOCKED_GROW)->SetUpdate(true);
  }
  SetActive(coverCan, false);
  if (canProgress) canProgress->gameObject()->SetActive(false);

  if (engine::MaterialPtr upcoming = MaterialOf(upcommingCan))
    engine::TweenShortcuts::Float(upcoming, SILHOUETTE, 0, SILHOUETTE_FADE)->SetUpdate(true);
  if (upcommingCan) {
    engine::Transform* can = upcommingCan->transform();
    // A second punch on top of a running one would start from a distorted scale.
    tween::Kill(can);
    engine::UITweens::PunchScale(can, Vector3{CAN_PUNCH, CAN_PUNCH, CAN_PUNCH}, CAN_PUNCH_DURATION)
        ->SetUpdate(true);
  }
  SetActive(unlockParticles, true);

  SetActive(nextButtonView, false);
  SetActive(canOpenView, true);
  ScreenPopIn::Play(canOpenView, GET_IT_DELAY, true, BUTTON_POP);

  if (noThanks) {
    engine::CanvasGroup* group = noThanks;
    tween::Kill(group);
    // Invisible and not clickable at first. The fade starts after 3 s and takes 0.5 s, so the
    // button accepts input only at 3.5 s.
    group->alpha = 0;
    group->interactable = false;
    engine::UITweens::Fade(group, 1, NO_THANKS_FADE)
        ->SetDelay(NO_THANKS_DELAY)
        ->SetUpdate(true)
        ->OnComplete([group] { group->interactable = true; });
  }
  if (adFetchSpinner) adFetchSpinner->Activate();

  // Clearing the name makes the next win choose a new can. The current one remains in toUnlock for
  // the video reward.
  Store().SetString(KEY_CAN_UNLOCK_NEXT_CAN, "");
  if (GameController* game = StaticHelper::gameController) {
    game->data.numCansSeen += 1;
    game->SaveData();
  }
}

void GameWin::OnNextButton() {
  // Input goes off before the transition starts, so a second tap cannot run it again.
  if (canvasGroup) canvasGroup->interactable = false;
  BackToMainMenu::Run(true);
  ScreenSound::Play(&Audio::uiClick);
}

// Leaves as the next button does, then empties the meter so the next can starts from zero. Both
// outcomes of the video also pass through here.
void GameWin::OnNoThanksButton() {
  OnNextButton();
  if (GameController* game = StaticHelper::gameController) {
    game->data.canUnlockProgress = 0;
    game->SaveData();
  }
}

void GameWin::OnGetItButton() {
  // The panel may be gone when the video ends, so the callback checks this reference before using
  // it. A video without a reward is treated like no-thanks.
  engine::Ref<GameWin> self(this);
  OrlecSdk::Sdk().ShowRewarded(UNLOCK_CAN_PLACEMENT, [self](bool rewardEarned) {
    if (!self) return;
    if (rewardEarned)
      self->OnAdOK();
    else
      self->OnNoThanksButton();
  });
}

// Leaving and emptying the meter come first and happen even without a can to grant. The can is
// then both unlocked and selected.
void GameWin::OnAdOK() {
  OnNoThanksButton();
  UnlockController* unlocks = StaticHelper::unlockController;
  if (!unlocks || !toUnlock) return;
  unlocks->SetUnlocked(*toUnlock, true);
  unlocks->SetSelected(*toUnlock, true);
}

void GameWin::OnRestartButton() {
  LevelController* levels = StaticHelper::levelController;
  if (levels) OrlecTracker::LevelFailed(levels->data.levelIndex + 1, levels->GetCurrentLevelId());
  OrlecSdk::Sdk().ShowInterstitial(RESTART_INTERSTITIAL);
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel<Gameplay>(true);
  if (levels) {
    // The win already moved the sequence on: step back to the level just won.
    levels->data.currentLevelId = levels->lastLevelId;
    // Index and level id move back together and are saved before StartLevel, so the stored
    // position matches the level being replayed. An index of 8 becomes 7.
    levels->data.levelIndex -= 1;
    levels->SaveData();
    levels->StartLevel();
  }
  ScreenSound::Play(&Audio::uiClick);
}

void GameWin::OnChestRoomButton() {
  if (canvasGroup) canvasGroup->interactable = false;
  if (GameController* game = StaticHelper::gameController) {
    // The keys are spent and saved before the room is looked up, so both paths below start from
    // zero keys.
    game->data.keys = 0;
    game->SaveData();
  }
  if (!HasChestRoom()) {
    // A scene without a chest room (a test scene) leads on to the next level.
    BackToMainMenu::Run(true);
    return;
  }
  // The finished level's objects are cleared before the chest room panel comes in.
  if (Level* level = Level::Current()) level->DestroyAllObjects();
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel("ChestRoom", false);
}

// Looks through the director's panels for a component whose type name matches, so this code needs
// no include of the chest room class. Empty panel slots are skipped.
bool GameWin::HasChestRoom() const {
  UIDirector* director = StaticHelper::uiDirector;
  if (!director) return false;
  for (const auto& panel : director->panels)
    if (panel)
      for (const auto& component : panel->gameObject()->components())
        if (component->typeName() == "ChestRoom") return true;
  return false;
}

// Only the height is scaled: 0.4 shows 40 percent of the mask. Callers clamp the value beforehand.
void GameWin::SetMaskProgress(float progress) {
  if (canMask) canMask->transform()->setLocalScale(Vector3{1, progress, 1});
}

// Does nothing when the can has no renderer or material.
void GameWin::SetSilhouette(float ratio) {
  if (engine::MaterialPtr upcoming = MaterialOf(upcommingCan))
    upcoming->SetFloat(SILHOUETTE, ratio);
}

void GameWin::SetPercent(int percent) {
  if (canProgress) canProgress->text = CanUnlockMeter::PercentText(percent);
}

}  // namespace game
