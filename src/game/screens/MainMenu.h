#pragma once
#include <string>

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameController.h"
#include "game/ui/UIPanel.h"

namespace game {

// The panel between levels, with the next level already built behind it: the first touch of
// the play area starts play. It shows the energy, level and keys headers, slides in the
// customize button from a configured level on and holds the settings drawer.
class MainMenu : public UIPanel, public GameController::PlayMenu {
 public:
  static constexpr const char* CUSTOMIZE_PANEL = "Customize";
  // Marks the delayed hide of the energy header, so that showing the menu again cancels it.
  static constexpr int ENERGY_HIDE_TWEEN_ID = 42069;
  static constexpr float ENERGY_HIDE_DELAY = 0.45f;
  // A switched-off icon is struck through and faded a little.
  static constexpr float OFF_ALPHA = 0.7f;

  engine::Ref<engine::Animator> settingsAnimator;
  engine::Ref<engine::GameObject> gdprButton;
  engine::Ref<engine::GameObject> logo;
  engine::Ref<engine::RectTransform> pCustomizeButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> soundButton;
  engine::Ref<engine::Button> hapticButton;
  engine::Ref<engine::Button> startButton;
  std::string spriteSoundOn = "speaker";
  std::string spriteSoundOff = "speaker";
  std::string spriteHapticOn = "vibration";
  std::string spriteHapticOff = "vibration";
  engine::Ref<engine::Image> soundImage;
  engine::Ref<engine::Image> hapticImage;
  float customizeHiddenX = 200;
  float customizeShowX = -110;

  bool settingsOpen = false;
  bool gdprApplicable = true;
  bool delayEnergyHide = false;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnSetup() override;
  void Show(bool withAnimation) override;
  void ShowAnimation(bool withAnimation) override;
  void Hide(bool withAnimation) override;
  void DelayEnergyHide() override { delayEnergyHide = true; }

  void OnStartButton();
  void OnInfoButton();
  void OnSettingsButton();
  void OnCustomizeButton();
  void OnSoundButton();
  void OnHapticButton();
  void CloseSettings();
  void OnBackButton();
  void UpdateSoundSprite();
  void UpdateHapticSprite();

 private:
  void ShowHeaders();
  void HideEnergyHeader(bool withAnimation);
  static void ShowSwitch(engine::Image* image, bool on, const std::string& spriteOn,
                         const std::string& spriteOff);
  static void PlayClick();
  static int LevelIndex();
};

}  // namespace game
