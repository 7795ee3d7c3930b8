/*
 * Runs the chest panel, where a rewarded ad opens a box holding gems or a ball and a meter shows
 * the chance of a rare reward. OnSetup loads the remote config and the saved chance; Show draws
 * the meter from the old chance, then raises and saves it. OnOpenAdOK rolls against the raised
 * chance, records the reward in gemReward, gems and ballReward and brings up the continue button.
 * Both the open and the decline path end in Close, which hands over what was recorded and moves on
 * to the GameWin panel.
 */
#include "game/screens/LuckyBox.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/services/DataUtils.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/screens/GameWin.h"
#include "game/screens/GemsHeader.h"
#include "game/screens/ScreenSound.h"
#include "game/screens/ScreenTweens.h"
#include "game/ui/AdFetchSpinner.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UIFeedback.h"
#include "game/unlocks/BallVisual.h"
#include "engine/math/GameRandom.h"
#include "game/unlocks/UnlockController.h"

namespace game {

SNIP_REGISTER_COMPONENT(LuckyBox);

namespace {
namespace tween = engine::tween;
using engine::Vector3;

constexpr float TITLE_DELAY = 0.75f;
constexpr float BAR_DELAY = 0.95f;
constexpr float POP = 0.4f;
constexpr float TAKE_DELAY_WITH_STEP = 1.85f;
constexpr float TAKE_DELAY = 1.1f;
constexpr float NO_THANKS_DELAY = 3.6f;
constexpr float NO_THANKS_FADE = 0.5f;
constexpr float LOOK_AHEAD_DELAY = 1.05f;
constexpr float LOOK_AHEAD_GROW = 0.4f;
constexpr float LOOK_AHEAD_GAP = 0.02f;
constexpr float STEP_DELAY = 1.5f;
constexpr float STEP_DURATION = 0.5f;
constexpr float FULL_POP = 0.15f;
constexpr float COLLECT_FADE = 0.125f;
constexpr float CONTINUE_DELAY = 1.15f;
constexpr float CONTINUE_FADE = 0.25f;
constexpr float RIBBON_DELAY = 0.35f;
constexpr float RIBBON_POP = 0.5f;
constexpr float RARE_COLOUR_FADE = 0.25f;
constexpr float RESET_DELAY = 0.1f;
// The stored chance may pass 1, where a roll between 0 and 1 can no longer fail; PercentOf still
// prints 100%.
constexpr float MAX_CHANCE = 1.01f;
constexpr int MAX_VISUAL_GEMS_RARE = 100;
constexpr int MAX_VISUAL_GEMS = 50;
constexpr float GEMS_SPREAD = 1.f;
constexpr float TOLERANCE = 1e-5f;

float Truncate3(float value) { return DataUtils::TruncateFloat(value, 3); }
float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

void SetGroup(engine::CanvasGroup* group, float alpha, bool on) {
  if (!group) return;
  // Stops a fade left from an earlier showing, which would otherwise go on changing the alpha set
  // below.
  tween::Kill(group);
  group->gameObject()->SetActive(true);
  group->alpha = alpha;
  group->interactable = on;
  group->blocksRaycasts = on;
}

void PopIn(engine::CanvasGroup* group, float scale, float delay) {
  if (!group) return;
  group->transform()->setLocalScale(Vector3::zero());
  ScreenTweens::Pop(group->transform(), scale, POP, delay);
}

void SetOutlineAlpha(engine::Text* text, float alpha) {
  if (text) text->outlineColor.a = alpha;
}

void SetFillAlpha(engine::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}


}  // namespace

// Copies the remote values, forced into fixed ranges: a gems_min of 20 becomes 100 and a
// multiplier of 0 becomes 1. The two gem limits are clamped separately, so gems_min can still
// exceed gems_max; GetGemReward copes with that.
LuckyBox::Config LuckyBox::Config::FromRemote() {
  const OrlecGameConfig& remote = OrlecSdk::GameConfig();
  Config c;
  c.enabled = OrlecConfigAccess::IsOn(remote.chest_ns_enabled);
  c.meter_visible = OrlecConfigAccess::IsOn(remote.chest_ns_rare_meter);
  c.gems_min = std::clamp(remote.chest_ns_gems_min, 100, 10000);
  c.gems_max = std::clamp(remote.chest_ns_gems_max, 100, 10000);
  c.gems_rare_multiplier = std::clamp(remote.chest_ns_gems_rare_multiplier, 1, 10);
  c.rare_base_chance = Clamp01(remote.chest_ns_rare_base_chance);
  c.rare_base_chance_first = Clamp01(remote.chest_ns_rare_base_chance_first);
  c.rare_chance_increase = Clamp01(remote.chest_ns_rare_increase);
  c.rare_reset_enabled = OrlecConfigAccess::IsOn(remote.chest_ns_rare_reset_enabled);
  c.rare_gems_chance = Clamp01(remote.chest_ns_rare_gems_chance);
  return c;
}

void LuckyBox::Data::describe(engine::FieldVisitor& v) {
  v.field("rareChance", rareChance);
  v.field("resetLast", resetLast);
}

void LuckyBox::describe(engine::FieldVisitor& v) {
  v.field("animator", animator);
  v.field("rareChanceFillAnimator", rareChanceFillAnimator);
  v.field("background", background);
  v.field("rareChanceFill", rareChanceFill);
  v.field("rareChanceFillAdded", rareChanceFillAdded);
  v.field("rareChanceText", rareChanceText);
  v.field("rareChanceBar", rareChanceBar);
  v.field("title", title);
  v.field("takeButton", takeButton);
  v.field("noThanksButton", noThanksButton);
  v.field("continueButton", continueButton);
  v.field("stateCollect", stateCollect);
  v.field("stateContinue", stateContinue);
  v.field("ballMeshRenderer", ballMeshRenderer);
  v.field("rareRibbon", rareRibbon);
  v.field("rewardGems", rewardGems);
  v.field("rewardBall", rewardBall);
  v.field("labelGemRewardCommon", labelGemRewardCommon);
  v.field("labelGemRewardRare", labelGemRewardRare);
  v.field("gemSpawnPos", gemSpawnPos);
  v.field("adFetchSpinner", adFetchSpinner);
  v.field("basicColor", basicColor);
  v.field("rareColor", rareColor);
}

int LuckyBox::PercentOf(float chance) {
  // The tolerance absorbs float error before rounding down: 28.999995 counts as 29, not 28. A
  // chance of 1.01 gives 101 and is cut to 100.
  return std::clamp(static_cast<int>(std::floor(chance * 100.f + TOLERANCE)), 0, 100);
}

bool LuckyBox::IsFull(float chance) { return chance >= 1.f - TOLERANCE; }

void LuckyBox::OnSetup() {
  UIPanel::OnSetup();
  InitData();
  if (adFetchSpinner) adFetchSpinner->SetAdId(OPEN_CHEST_PLACEMENT);
  engine::Ref<LuckyBox> self(this);
  auto bind = [self](engine::CanvasGroup* group, void (LuckyBox::*handler)()) {
    if (auto* button = group ? group->GetComponent<engine::Button>() : nullptr)
      button->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(takeButton.get(), &LuckyBox::OnOpenButton);
  bind(noThanksButton.get(), &LuckyBox::OnNoThanks);
  bind(continueButton.get(), &LuckyBox::OnContinueButton);
}

void LuckyBox::InitData() {
  config = Config::FromRemote();
  const std::string stored = PersistentData::Store().GetString(KEY_LUCKY_BOX_DATA, "");
  if (stored.empty()) {
    // With nothing stored yet, resetLast starts true so that the first Show adds no step and the
    // meter stands at rare_base_chance_first.
    data = Data{config.rare_base_chance_first, true};
    return;
  }
  data = PersistentData::LoadJsonData<Data>(KEY_LUCKY_BOX_DATA);
}

void LuckyBox::SaveData() { PersistentData::SaveJsonData(data, KEY_LUCKY_BOX_DATA); }

bool LuckyBox::ShouldShowLuckyBox() const {
  GameController* game = StaticHelper::gameController;
  // A rewarded ad must be ready, since without one the box could not be opened. chest_enabled is
  // read afresh, while config.enabled dates from the last InitData, so OnSetup has to come before
  // this call.
  return game && game->IsChestReached() &&
         OrlecConfigAccess::IsOn(OrlecSdk::GameConfig().chest_enabled) &&
         OrlecSdk::Sdk().IsRewardedAvailable(OPEN_CHEST_PLACEMENT) && config.enabled;
}

void LuckyBox::ShowAnimation(bool) {
  const bool full = IsFull(data.rareChance);
  if (canvasGroup) {
    tween::Kill(canvasGroup.get());
    canvasGroup->alpha = 1;
  }
  SetGroup(stateContinue.get(), 0, false);
  SetGroup(stateCollect.get(), 1, true);
  PopIn(title.get(), 1, TITLE_DELAY);
  if (rareChanceBar) {
    rareChanceBar->setLocalScale(Vector3::zero());
    ScreenTweens::Pop(rareChanceBar.get(), full ? rareChanceBarScaledUp : 1, POP, BAR_DELAY);
  }
  const bool meterSteps = !full && config.meter_visible && !data.resetLast;
  PopIn(takeButton.get(), 1, meterSteps ? TAKE_DELAY_WITH_STEP : TAKE_DELAY);
  if (noThanksButton) {
    SetGroup(noThanksButton.get(), 0, false);
    engine::Ref<engine::CanvasGroup> group = noThanksButton;
    // The button takes input only when its delayed fade begins, so it cannot be pressed unseen
    // during the 3.6 s wait.
    engine::UITweens::Fade(noThanksButton.get(), 1, NO_THANKS_FADE)
        ->SetDelay(NO_THANKS_DELAY)
        ->SetUpdate(true)
        ->OnStart([group] {
          if (!group) return;
          group->interactable = true;
          group->blocksRaycasts = true;
        });
  }
  OnShowFinished();
}

void LuckyBox::Show(bool withAnimation) {
  UIPanel::Show(withAnimation);
  if (adFetchSpinner) adFetchSpinner->Activate();
  ScreenSound::Play(&Audio::chestAppear);
  if (rareChanceBar) rareChanceBar->gameObject()->SetActive(config.meter_visible);

  const bool full = IsFull(data.rareChance);
  if (rareChanceFill) tween::Kill(rareChanceFill.get());
  SetFillAlpha(rareChanceFill.get(), full ? 0 : 1);
  SetOutlineAlpha(rareChanceText.get(), full ? 1 : 0);
  if (rareChanceFillAnimator) rareChanceFillAnimator->SetActive(full);

  float step = config.rare_chance_increase;
  // After a reset the chance is shown once without growth; clearing the flag lets the next showing
  // add a step again.
  if (data.resetLast) {
    data.resetLast = false;
    SaveData();
    step = 0;
  }
  if (rareChanceFill) rareChanceFill->fillAmount = Truncate3(data.rareChance);
  if (rareChanceFillAdded) {
    tween::Kill(rareChanceFillAdded.get());
    // This second bar announces the coming gain, staying 0.02 behind the real values: from 0.30
    // with a step of 0.15 it grows from about 0.28 to 0.43. It is done at 1.45 s, just before the
    // main fill starts at 1.5 s.
    rareChanceFillAdded->fillAmount = Truncate3(Clamp01(data.rareChance) - LOOK_AHEAD_GAP);
    engine::UITweens::FillAmount(rareChanceFillAdded.get(),
                                 Truncate3(Clamp01(data.rareChance + step) - LOOK_AHEAD_GAP),
                                 LOOK_AHEAD_GROW)
        ->SetDelay(LOOK_AHEAD_DELAY)
        ->SetEase(tween::Ease::InOutQuart)
        ->SetUpdate(true);
  }
  SetPercentText(data.rareChance);
  // Has to run before rareChance is raised, as it takes the old chance as its start. For 0.30 and
  // a step of 0.15 it climbs from 30% to 45%, and 0.45 is then saved for the roll in OnOpenAdOK.
  if (!full && config.meter_visible) AnimateMeterStep(step);
  data.rareChance = std::clamp(data.rareChance + step, 0.f, MAX_CHANCE);
  SaveData();

  if (UIDirector* director = StaticHelper::uiDirector) director->ExitAllHeaders(true);
  if (animator) {
    animator->SetBool("Gems", false);
    animator->SetBool("Ball", false);
  }
  if (background) {
    tween::Kill(background.get());
    background->color = basicColor;
  }
  if (rareRibbon) rareRibbon->gameObject()->SetActive(false);
  // Cleared on each showing, or Close would pay out the previous box again after a decline.
  gemReward = 0;
  rareReward = false;
  gems = false;
  ballReward = nullptr;
}

void LuckyBox::SetPercentText(float chance) {
  if (rareChanceText) rareChanceText->text = std::to_string(PercentOf(chance)) + "%";
}

void LuckyBox::AnimateMeterStep(float step) {
  // Larger steps use a coarser sound tick: a step of 0.15 takes 0.015, about 10 sounds over the
  // climb, and one of 0.05 takes 0.01, about 5.
  const float tick = step > 0.2f ? 0.02f : step > 0.1f ? 0.015f : 0.01f;
  const float from = data.rareChance;
  const float to = data.rareChance + step;
  if (rareChanceText) {
    tween::Kill(rareChanceText.get());
    engine::Ref<LuckyBox> self(this);
    auto previous = std::make_shared<float>(from);
    auto accumulated = std::make_shared<float>(0.f);
    tween::Value(from, to, STEP_DURATION,
                 [self, previous, accumulated, tick](float x) {
                   if (!self) return;
                   self->SetPercentText(x);
                   *accumulated += x - *previous;
                   // Plays at most one sound per tween update and keeps the remainder, so progress
                   // already counted is not lost on slow frames.
                   if (*accumulated >= tick - TOLERANCE) {
                     ScreenSound::Play(&Audio::rareChanceProgress);
                     *accumulated -= tick;
                   }
                   *previous = x;
                 })
        ->SetDelay(STEP_DELAY)
        ->SetEase(tween::Ease::InOutQuad)
        ->SetTarget(rareChanceText.get())
        ->SetUpdate(true);
  }
  if (rareChanceFill) {
    tween::Kill(rareChanceFill.get());
    engine::Ref<LuckyBox> self(this);
    // Worked out now, because opening the box can reset data.rareChance before the fill completes.
    const bool willBeFull = IsFull(to);
    engine::UITweens::FillAmount(rareChanceFill.get(), Truncate3(Clamp01(to)), STEP_DURATION)
        ->SetEase(tween::Ease::InOutQuart)
        ->SetDelay(STEP_DELAY)
        ->SetUpdate(true)
        ->OnComplete([self, willBeFull] {
          if (!self || !willBeFull) return;
          if (self->rareChanceBar)
            engine::UITweens::Scale(self->rareChanceBar.get(), self->rareChanceBarScaledUp,
                                    FULL_POP)
                ->SetEase(tween::Ease::OutBack)
                ->SetUpdate(true);
          if (self->rareChanceFill)
            engine::UITweens::Fade(self->rareChanceFill.get(), 0, FULL_POP)->SetUpdate(true);
          SetOutlineAlpha(self->rareChanceText.get(), 1);
          ScreenSound::Play(&Audio::rareChanceFull);
          if (self->rareChanceFillAnimator) self->rareChanceFillAnimator->SetActive(true);
        });
  }
}

void LuckyBox::OnOpenButton() {
  if (OrlecSdk::Sdk().IsRewardedAvailable(OPEN_CHEST_PLACEMENT)) {
    engine::Ref<LuckyBox> self(this);
    // An ad that ends without a reward counts as a decline and closes the panel through
    // OnNoThanks.
    OrlecSdk::Sdk().ShowRewarded(OPEN_CHEST_PLACEMENT, [self](bool rewardEarned) {
      if (!self) return;
      if (rewardEarned)
        self->OnOpenAdOK();
      else
        self->OnNoThanks();
    });
  }
  ScreenSound::Play(&Audio::uiClick);
  UIFeedback::ButtonPulse();
}

LuckyBox::REWARD_TYPE LuckyBox::GetRewardType(bool rare) const {
  if (!rare) return REWARD_TYPE::GEMS;
  UnlockController* unlocks = StaticHelper::unlockController;
  if (!unlocks) return REWARD_TYPE::GEMS;
  // A ball needs a LuckyBox page with something left to unlock. The first such page settles it
  // with a single roll: a rare_gems_chance of 0.25 gives a ball about three times in four.
  for (UnlockPage* page : unlocks->balls.GetPagesByType(UnlockPageType::LuckyBox))
    if (page->IsUnlockAvailable())
      return GameRandom::Value() > config.rare_gems_chance ? REWARD_TYPE::BALL : REWARD_TYPE::GEMS;
  return REWARD_TYPE::GEMS;
}

int LuckyBox::GetGemReward(bool rare) const {
  const int low = std::min(config.gems_min, config.gems_max);
  // Crossed limits collapse to the smaller one: 300 and 200 give a low and a high of 200. The + 1
  // makes gems_max itself a possible result.
  const int amount = GameRandom::Range(low, std::max(low, config.gems_max) + 1);
  return rare ? amount * config.gems_rare_multiplier : amount;
}

std::shared_ptr<BallVisualData> LuckyBox::GetBallReward() const {
  UnlockController* unlocks = StaticHelper::unlockController;
  GameController* game = StaticHelper::gameController;
  if (!unlocks) return nullptr;
  // The count passed here does not yet include this box, because OnOpenAdOK raises numChestsOpened
  // only after opening it.
  return unlocks->balls.GetUnlockForPageType(UnlockPageType::LuckyBox,
                                             game ? game->data.numChestsOpened : 0);
}

void LuckyBox::OnOpenAdOK() {
  // Show has already added this showing's step, so the roll uses the value the meter climbs to.
  const bool rare = GameRandom::Value() <= data.rareChance;
  rareReward = rare;
  if (animator) animator->SetBool("Rare", rare);
  ScreenSound::Play(&Audio::chestOpen);
  if (GetRewardType(rare) == REWARD_TYPE::BALL)
    OpenBoxBall();
  else
    OpenBoxGems(rare);
  if (GameController* game = StaticHelper::gameController) {
    ++game->data.numChestsOpened;
    game->SaveData();
  }
  if (stateCollect) {
    // Blocks further input at once, while the group is still fading, so that the box cannot be
    // opened twice.
    stateCollect->interactable = false;
    stateCollect->blocksRaycasts = false;
    tween::Kill(stateCollect.get());
    engine::UITweens::Fade(stateCollect.get(), 0, COLLECT_FADE)->SetUpdate(true);
  }
  engine::Ref<LuckyBox> self(this);
  tween::DelayedCall(
      CONTINUE_DELAY,
      [self, rare] {
        if (!self) return;
        if (engine::CanvasGroup* next = self->stateContinue.get()) {
          tween::Kill(next);
          next->interactable = true;
          next->blocksRaycasts = true;
          engine::UITweens::Fade(next, 1, CONTINUE_FADE)->SetUpdate(true);
        }
        if (engine::Image* ribbon = self->rareRibbon.get()) {
          ribbon->gameObject()->SetActive(rare);
          if (rare) {
            // Starts with zero width and unfolds 0.35 s later, 1.5 s after the box was opened.
            ribbon->transform()->setLocalScale({0, 1, 1});
            ScreenTweens::Pop(ribbon->transform(), 1, RIBBON_POP, RIBBON_DELAY);
          }
        }
      },
      true)
      ->SetTarget(this);
  // A rare win uses up the meter. resetLast makes the next Show display the base chance without
  // adding a step.
  if (rare) {
    data.resetLast = true;
    data.rareChance = config.rare_base_chance;
  }
  SaveData();
}

void LuckyBox::OpenBoxBall() {
  std::shared_ptr<BallVisualData> ball = GetBallReward();
  if (ballMeshRenderer)
    if (auto* visual = ballMeshRenderer->gameObject()->GetComponent<BallVisual>())
      visual->ApplyVisualData(ball.get());
  if (animator) {
    animator->SetBool("LockedAxis", ball && ball->animatorLockedAxis);
    animator->SetTrigger("Open");
    animator->SetBool("Ball", true);
  }
  if (rewardGems) rewardGems->SetActive(false);
  if (rewardBall) rewardBall->SetActive(true);
  ballReward = ball;
  UnlockController* unlocks = StaticHelper::unlockController;
  if (unlocks && ball) {
    // Granted at once, so the ball does not depend on the continue button; Close selects it again
    // with true as the second argument.
    unlocks->SetUnlocked(*ball, false);
    unlocks->SetSelected(*ball, false);
  }
}

void LuckyBox::OpenBoxGems(bool rare) {
  const int amount = GetGemReward(rare);
  // Only recorded and shown here; Close passes it to SpawnUIGems.
  gemReward = amount;
  if (animator) {
    animator->SetTrigger("Open");
    animator->SetBool("Gems", true);
  }
  if (rewardGems) rewardGems->SetActive(true);
  if (rewardBall) rewardBall->SetActive(false);
  if (labelGemRewardRare) labelGemRewardRare->gameObject()->SetActive(rare);
  if (labelGemRewardCommon) labelGemRewardCommon->gameObject()->SetActive(!rare);
  gems = true;
  if (engine::Text* label = rare ? labelGemRewardRare.get() : labelGemRewardCommon.get())
    label->text = "+" + std::to_string(amount);
  if (rare && background) {
    tween::Kill(background.get());
    engine::UITweens::ColorTo(background.get(), rareColor, RARE_COLOUR_FADE)->SetUpdate(true);
  }
}

void LuckyBox::OnNoThanks() {
  // With the reset switched on, declining at a full meter drops the chance to its base; below
  // full, the raised chance is kept for the next box. For example, 0.90 plus 0.15 is stored as
  // 1.01, which counts as full.
  if (config.rare_reset_enabled && IsFull(data.rareChance)) {
    data.resetLast = true;
    data.rareChance = config.rare_base_chance;
    SaveData();
  }
  ScreenSound::Play(&Audio::uiClick);
  UIFeedback::ButtonPulse();
  if (animator) animator->SetTrigger("No_Thanks");
  Close();
}

void LuckyBox::OnContinueButton() { Close(); }

void LuckyBox::Close() {
  ScreenSound::Play(&Audio::gameWinUI);
  UIDirector* director = StaticHelper::uiDirector;
  if (GemsHeader* header = director ? director->GetHeader<GemsHeader>() : nullptr) {
    // Has to precede SpawnUIGems: the label is set to the present total and the next Show is told
    // not to refresh it, so that the count-up by landing gems stays visible.
    header->noUpdateNext = true;
    header->UpdateValue();
  }
  GameController* game = StaticHelper::gameController;
  if (gems && game)
    game->SpawnUIGems(gemReward, gemSpawnPos.get(),
                      rareReward ? MAX_VISUAL_GEMS_RARE : MAX_VISUAL_GEMS, GEMS_SPREAD, true);
  if (ballReward)
    if (UnlockController* unlocks = StaticHelper::unlockController)
      unlocks->SetSelected(*ballReward, true);
  if (director) {
    // Set before the panel is entered, so that GameWin finds the flag when it is shown.
    if (GameWin* win = director->GetPanel<GameWin>()) win->showGems = true;
    director->EnterPanel<GameWin>(true);
  }
  if (game) game->HideLevelCompleteParticles();
}

void LuckyBox::OnResetButton() {
  gameObject()->SetActive(false);
  // Comes back through the director after 0.1 s; the callback captures nothing, so it does not
  // depend on this panel.
  tween::DelayedCall(
      RESET_DELAY,
      [] {
        if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel<LuckyBox>(true);
      },
      true);
}

void LuckyBox::HideAnimation(bool) {
  // Hides without a fade, and OnHideFinished runs even when there is no canvas group.
  if (canvasGroup) canvasGroup->alpha = 0;
  OnHideFinished();
}

}  // namespace game
