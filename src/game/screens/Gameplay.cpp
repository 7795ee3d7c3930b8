/*
 * Runs the in-game panel: Show brings in the level and key headers, then CheckSkipButton decides
 * from the level's start count whether the skip button is visible. Restarting and skipping act on
 * the level controller or the current level rather than on state kept here. The same check runs
 * again after a restart, while a skip ends in SkipOK once the rewarded ad has paid out.
 */
#include "game/screens/Gameplay.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/services/OrlecSdk.h"
#include "game/services/OrlecTracker.h"
#include "game/services/StaticHelper.h"
#include "game/screens/KeysHeader.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenSound.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/screens/HeaderLevel.h"
#include "game/ui/UIDirector.h"

namespace game {

SNIP_REGISTER_COMPONENT(Gameplay);

void Gameplay::describe(engine::FieldVisitor& v) {
  v.field("skipButton", skipButton);
  v.field("skipButtonPos_Keys", skipButtonPos_Keys);
  v.field("skipButtonPos_NoKeys", skipButtonPos_NoKeys);
  v.field("restartButton", restartButton);
}

void Gameplay::OnSetup() {
  UIPanel::OnSetup();
  if (restartButton) restartButton->onClick.Add([this] { OnRestartButton(); });
  if (skipButton)
    if (auto* skip = skipButton->GetComponent<engine::Button>())
      skip->onClick.Add([this] { OnSkipButton(); });
}

void Gameplay::Show(bool withAnimation) {
  UIPanel::Show(withAnimation);
  if (UIDirector* director = StaticHelper::uiDirector) {
    director->EnterHeader<HeaderLevel>(UIDirector::HeaderLocation::CENTER, false, true);
    director->ExitAllLeftHeaders(true);
    if (KeysHeader::IsUnlocked())
      director->EnterHeader<KeysHeader>(UIDirector::HeaderLocation::RIGHT, false, true);
  }
  // Comes after the headers are entered, because ShowSkipButton looks up the keys header to choose
  // its place.
  CheckSkipButton();
}

void Gameplay::CheckSkipButton() {
  LevelController* levels = StaticHelper::levelController;
  // The comparison is strict: with show_skip_fail_count at 3 the button first appears when
  // currentLevelTries is 4. Without a level controller it stays hidden.
  if (levels && levels->currentLevelTries > OrlecSdk::GameConfig().show_skip_fail_count)
    ShowSkipButton();
  else
    HideSkipButton();
}

void Gameplay::ShowSkipButton() {
  if (!skipButton) return;
  engine::UITweens::Fade(skipButton.get(), 1, SKIP_FADE)->SetUpdate(true);
  skipButton->interactable = true;
  skipButton->blocksRaycasts = true;
  UIDirector* director = StaticHelper::uiDirector;
  KeysHeader* keys = director ? director->GetHeader<KeysHeader>() : nullptr;
  // An absent or non-interactable keys header selects the NoKeys place. If the chosen place is
  // unset, the button still fades in but stays where it is.
  engine::RectTransform* place =
      keys && keys->IsInteractable() ? skipButtonPos_Keys.get() : skipButtonPos_NoKeys.get();
  if (!place) return;
  place->SyncHierarchy();
  if (auto* rect = skipButton->GetComponent<engine::RectTransform>()) rect->SyncHierarchy();
  skipButton->transform()->setPosition(place->transform()->position());
}

void Gameplay::HideSkipButton() {
  if (!skipButton) return;
  skipButton->alpha = 0;
  skipButton->interactable = false;
  skipButton->blocksRaycasts = false;
}

void Gameplay::OnRestartButton() {
  // A finished level has been reported already; it must not be reported again from here.
  if (Level* level = Level::Current(); level && level->IsFinished()) return;
  LevelController* levels = StaticHelper::levelController;
  // Reported before StartLevel, while the controller's data still describes the level being given
  // up. levelIndex counts from 0, so index 4 is sent as 5.
  if (levels) OrlecTracker::LevelFailed(levels->data.levelIndex + 1, levels->GetCurrentLevelId());
  OrlecSdk::Sdk().ShowInterstitial(RESTART_INTERSTITIAL);
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel<MainMenu>(true);
  if (levels) levels->StartLevel();
  ScreenSound::Play(&Audio::uiClick);
  CheckSkipButton();
}

void Gameplay::OnSkipButton() {
  engine::PublisherSdk& sdk = OrlecSdk::Sdk();
  if (!sdk.IsRewardedAvailable(SKIP_PLACEMENT)) return;
  // The ad ends later, when this panel may be gone, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<Gameplay> self(this);
  sdk.ShowRewarded(SKIP_PLACEMENT, [self](bool rewardEarned) {
    if (!self) return;
    if (rewardEarned)
      self->SkipOK();
    else
      self->SkipBAD();
  });
}

void Gameplay::SkipOK() {
  if (Level* level = Level::Current()) level->SkipLevel();
  HideSkipButton();
}

}  // namespace game
