/*
 * Runs the menu between levels: its buttons, its settings drawer and the headers it puts on
 * screen. Awake ties the buttons to their handlers, and OnSetup reads the saved switches and the
 * consent state. Show then brings in the headers and, at level index 0, the tutorial, while
 * ShowAnimation slides the customize button in. The energy header outlasts the menu only when
 * DelayEnergyHide was called before Hide; that request holds for one Hide, and a new Show drops it
 * together with a hide still waiting.
 */
#include "game/screens/MainMenu.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/economy/EnergyController.h"
#include "game/screens/EnergyHeader.h"
#include "game/screens/KeysHeader.h"
#include "game/levels/LevelController.h"
#include "game/tutorial/TutorialController.h"
#include "game/screens/AndroidRate.h"
#include "game/screens/HeaderLevel.h"
#include "game/screens/QuitGame.h"
#include "game/ui/UIDirector.h"

namespace game {

SNIP_REGISTER_COMPONENT(MainMenu);

using engine::tween::Ease;
using Location = UIDirector::HeaderLocation;

namespace {
constexpr float kCustomizeSlideDuration = 0.3f;
constexpr float kCustomizeSlideDelay = 0.15f;

// Searches by component type name, so the menu can ask for a panel whose class it does not
// include. Empty panel entries are skipped, and without a director the answer is false.
bool HasPanel(const std::string& typeName) {
  UIDirector* director = StaticHelper::uiDirector;
  if (!director) return false;
  for (const auto& panel : director->panels)
    if (panel)
      for (const auto& component : panel->gameObject()->components())
        if (component->typeName() == typeName) return true;
  return false;
}
}  // namespace

void MainMenu::describe(engine::FieldVisitor& v) {
  v.field("settingsAnimator", settingsAnimator);
  v.field("gdprButton", gdprButton);
  v.field("logo", logo);
  v.field("pCustomizeButton", pCustomizeButton);
  v.field("settingsButton", settingsButton);
  v.field("soundButton", soundButton);
  v.field("hapticButton", hapticButton);
  v.field("startButton", startButton);
  v.field("spriteSoundOn", spriteSoundOn);
  v.field("spriteSoundOff", spriteSoundOff);
  v.field("spriteHapticOn", spriteHapticOn);
  v.field("spriteHapticOff", spriteHapticOff);
  v.field("soundImage", soundImage);
  v.field("hapticImage", hapticImage);
  v.field("customizeHiddenX", customizeHiddenX);
  v.field("customizeShowX", customizeShowX);
}

void MainMenu::Awake() {
  if (settingsButton) settingsButton->onClick.Add([this] { OnSettingsButton(); });
  if (soundButton) soundButton->onClick.Add([this] { OnSoundButton(); });
  if (hapticButton) hapticButton->onClick.Add([this] { OnHapticButton(); });
  if (startButton) startButton->onClick.Add([this] { OnStartButton(); });
  // These two are held as a game object and a rect transform, so the Button has to be looked up on
  // them before a handler can be added.
  if (gdprButton)
    if (auto* button = gdprButton->GetComponent<engine::Button>())
      button->onClick.Add([this] { OnInfoButton(); });
  if (pCustomizeButton)
    if (auto* button = pCustomizeButton->GetComponent<engine::Button>())
      button->onClick.Add([this] { OnCustomizeButton(); });
}

void MainMenu::Update() {
  // The quit and rate panels lie over the menu: a press while they show is theirs.
  UIDirector* director = StaticHelper::uiDirector;
  AndroidRate* rate = director ? director->GetPanel<AndroidRate>() : nullptr;
  if (rate && rate->IsInteractable()) return;
  QuitGame* quit = director ? director->GetPanel<QuitGame>() : nullptr;
  if (quit && quit->IsVisible()) return;
  // The press is taken only after both checks: an early return leaves it unread for the panel on
  // top.
  if (world().service<engine::EventSystem>().TakeBackPress()) OnBackButton();
}

void MainMenu::OnSetup() {
  UIPanel::OnSetup();
  UpdateSoundSprite();
  UpdateHapticSprite();
  // Only a definite "no" removes the button. An empty answer counts as applicable, so
  // gdprApplicable keeps its default of true and the button stays.
  if (const std::optional<bool> applies = OrlecSdk::Sdk().IsConsentApplicable();
      applies && !*applies) {
    gdprApplicable = false;
    if (gdprButton) gdprButton->SetActive(false);
  }
  if (settingsAnimator) settingsAnimator->SetBool("gdpr", gdprApplicable);
}

void MainMenu::Show(bool withAnimation) {
  // Asked before UIPanel::Show, so it sees the state the menu was in before this call: showing a
  // menu that already takes input does not recalculate the energy.
  if (!IsInteractable())
    if (EnergyController* energy = StaticHelper::energyController) energy->CalculateEnergyGained();
  UIPanel::Show(withAnimation);
  if (settingsAnimator) settingsAnimator->SetBool("gdpr", gdprApplicable);
  // Must come before the headers are shown: a delayed hide left from the last Hide would otherwise
  // take the energy header away again up to 0.45 s later.
  engine::tween::Kill(ENERGY_HIDE_TWEEN_ID);
  ShowHeaders();
  if (LevelIndex() == 0)
    if (TutorialController* tutorial = StaticHelper::tutorialController) tutorial->Show();
  delayEnergyHide = false;
}

void MainMenu::ShowHeaders() {
  UIDirector* director = StaticHelper::uiDirector;
  if (!director) return;
  if (auto* energy = director->GetHeader<EnergyHeader>()) energy->Show(true, false);
  director->EnterHeader<HeaderLevel>(Location::CENTER, false, true);
  director->ExitAllLeftHeaders(true);
  auto* keys = director->GetHeader<KeysHeader>();
  if (keys && KeysHeader::IsUnlocked()) {
    // Sets the header to its own current amount before it enters. While keys are locked, the right
    // side is cleared instead.
    keys->SetAmount(keys->GetCurrentAmount());
    director->EnterHeader<KeysHeader>(Location::RIGHT, false, true);
  } else {
    director->ExitAllRightHeaders(true);
  }
}

void MainMenu::ShowAnimation(bool withAnimation) {
  UIPanel::ShowAnimation(withAnimation);
  if (!pCustomizeButton) return;
  engine::RectTransform* button = pCustomizeButton.get();
  // Stops a slide still running from an earlier show, which would go on moving the button after it
  // is put back at its hidden x.
  engine::tween::Kill(button);
  const engine::Vector2 at = button->anchoredPosition();
  // Done before the checks below, so each early return leaves the button at its hidden place. Only
  // x changes; the height set in the scene is kept.
  button->setAnchoredPosition({customizeHiddenX, at.y});
  // The configured level counts from 1 and the index from 0. With a value of 3, indices 0 and 1
  // return here and index 2, the third level, gets the button.
  if (LevelIndex() < OrlecConfigAccess::GetCustomizeShowAfterLevel() - 1) return;
  // Without a customize screen in the scene the button would lead nowhere.
  if (!HasPanel(CUSTOMIZE_PANEL)) return;
  engine::UITweens::AnchorPos(button, {customizeShowX, at.y}, kCustomizeSlideDuration)
      ->SetDelay(kCustomizeSlideDelay)
      ->SetEase(Ease::OutQuad)
      ->SetUpdate(true);
}

void MainMenu::Hide(bool withAnimation) {
  UIPanel::Hide(withAnimation);
  // OnSettingsButton toggles, so it may be called only while the drawer is open. It also plays the
  // click sound, even when the menu closes the drawer by itself.
  if (settingsOpen) OnSettingsButton();
  // Without a request the header goes at once and unanimated, whatever withAnimation says; only
  // the delayed path passes it on.
  if (!delayEnergyHide) {
    HideEnergyHeader(false);
    return;
  }
  delayEnergyHide = false;
  // The call may run after the menu is gone, so it holds a Ref and tests it instead of capturing
  // this.
  engine::Ref<MainMenu> self = this;
  // The id is what lets Show find and kill this call.
  engine::tween::DelayedCall(
      ENERGY_HIDE_DELAY,
      [self, withAnimation] {
        if (MainMenu* menu = self) menu->HideEnergyHeader(withAnimation);
      },
      true)
      ->SetId(ENERGY_HIDE_TWEEN_ID);
}

void MainMenu::HideEnergyHeader(bool withAnimation) {
  UIDirector* director = StaticHelper::uiDirector;
  if (!director) return;
  if (auto* energy = director->GetHeader<EnergyHeader>()) energy->Hide(withAnimation);
}

void MainMenu::OnStartButton() {
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel("Gameplay", true);
}

void MainMenu::OnCustomizeButton() {
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel(CUSTOMIZE_PANEL, true);
  PlayClick();
}

void MainMenu::OnSettingsButton() {
  settingsOpen = !settingsOpen;
  if (settingsAnimator) settingsAnimator->SetBool("open", settingsOpen);
  PlayClick();
}

void MainMenu::CloseSettings() {
  if (settingsOpen) OnSettingsButton();
}

void MainMenu::OnSoundButton() {
  // The saved state is the only record of the switch. It is flipped first because
  // UpdateSoundSprite reads it back to choose the icon.
  PersistentData::SaveSoundState(!PersistentData::LoadSoundState());
  UpdateSoundSprite();
  PlayClick();
}

void MainMenu::OnHapticButton() {
  PersistentData::SaveHapticState(!PersistentData::LoadHapticState());
  UpdateHapticSprite();
  PlayClick();
}

void MainMenu::OnInfoButton() {
  PlayClick();
  OrlecSdk::Sdk().RevokeConsent();
}

void MainMenu::OnBackButton() {
  UIDirector* director = StaticHelper::uiDirector;
  QuitGame* quit = director ? director->GetPanel<QuitGame>() : nullptr;
  // CanShow refuses while the dialog is already up, so repeated presses do not restart its pop-in.
  if (quit && quit->CanShow()) quit->Show(true);
}

void MainMenu::UpdateSoundSprite() {
  ShowSwitch(soundImage.get(), PersistentData::LoadSoundState(), spriteSoundOn, spriteSoundOff);
}

void MainMenu::UpdateHapticSprite() {
  ShowSwitch(hapticImage.get(), PersistentData::LoadHapticState(), spriteHapticOn, spriteHapticOff);
}

// With the default names both states use the same sprite, and then only the alpha, 1 or 0.7, tells
// them apart. The colour's other channels are left alone.
void MainMenu::ShowSwitch(engine::Image* image, bool on, const std::string& spriteOn,
                          const std::string& spriteOff) {
  if (!image) return;
  image->sprite = on ? spriteOn : spriteOff;
  image->color.a = on ? 1 : OFF_ALPHA;
}

void MainMenu::PlayClick() {
  Audio* audio = StaticHelper::audio;
  if (audio && audio->uiClick) audio->uiClick->Play();
}

// Without a level controller this gives 0, so callers treat the menu as standing before the first
// level.
int MainMenu::LevelIndex() {
  LevelController* levels = StaticHelper::levelController;
  return levels ? levels->data.levelIndex : 0;
}

}  // namespace game
