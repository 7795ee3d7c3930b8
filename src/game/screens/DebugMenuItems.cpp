// The rows of the developer menu and what each one does.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelController.h"
#include "game/screens/DebugUI.h"
#include "game/services/StaticHelper.h"
#include "game/ui/UIDirector.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/UnlockController.h"
#include "game/unlocks/VisualController.h"

namespace game {
namespace {

constexpr engine::Color RED = engine::Color::FromRgba8(0xff, 0x5b, 0x52);
constexpr engine::Color GREEN = engine::Color::FromRgba8(0x5f, 0xd3, 0x4b);
constexpr engine::Color WHITE = engine::Color::white();
constexpr engine::Color CYAN = engine::Color::FromRgba8(0x40, 0xd8, 0xff);
constexpr engine::Color YELLOW = engine::Color::FromRgba8(0xff, 0xd3, 0x3d);

constexpr int GEMS_TO_ADD = 500;
// Far above the critical mass: the next win fills the meter.
constexpr float CAN_UNLOCK_NEXT_WIN_PROGRESS = 0.95f;

std::string HideLevelLabel(int level) { return "UI HideLevel " + std::to_string(level); }

// Puts the level index before the brackets and the id from GetCurrentLevelId inside them, so index
// 7 with id 12 reads "Level 7 [12]".
std::string LevelLabel() {
  const LevelController* levels = StaticHelper::levelController;
  if (!levels) return "Level 0 [0]";
  return "Level " + std::to_string(levels->data.levelIndex) + " [" +
         std::to_string(levels->GetCurrentLevelId()) + "]";
}

// Every can skin of every page of the can list, in page order.
std::vector<std::shared_ptr<TargetVisualData>> AllCanSkins() {
  std::vector<std::shared_ptr<TargetVisualData>> skins;
  const UnlockController* unlocks = StaticHelper::unlockController;
  if (!unlocks) return skins;
  // The cast drops null entries and visuals of another type, so a position in the result need not
  // match a position within a page.
  for (const UnlockPage& page : unlocks->targets.pages)
    for (const auto& visual : page.visuals)
      if (auto skin = std::dynamic_pointer_cast<TargetVisualData>(visual)) skins.push_back(skin);
  return skins;
}

// A null skin gives a blank name, which is what SelectedCanLabel relies on when there is no unlock
// controller.
std::string CanLabel(const std::shared_ptr<TargetVisualData>& skin) {
  return "Can " + (skin ? skin->name : std::string()) + " ";
}

std::string SelectedCanLabel() {
  const UnlockController* unlocks = StaticHelper::unlockController;
  return CanLabel(unlocks ? unlocks->GetSelected<TargetVisualData>() : nullptr);
}

std::string VisualPresetLabel() {
  const VisualController* visuals = StaticHelper::visualController;
  return "Visual Preset " + std::to_string(visuals ? visuals->data.visualPresetId : 0);
}

std::string EnvironmentLabel() {
  const VisualController* visuals = StaticHelper::visualController;
  return "Environment " + std::to_string(visuals ? visuals->data.environmentPresetId : 0);
}

// Only level 1 hides the interface; other values restore full alpha. The change goes through a
// CanvasGroup on the director's object, added on first use if absent, so the object itself stays
// active.
void ShowInterface(int hideLevel) {
  UIDirector* director = StaticHelper::uiDirector;
  if (!director) return;
  engine::GameObject* object = director->gameObject();
  auto* group = object->GetComponent<engine::CanvasGroup>();
  if (!group) group = object->AddComponent<engine::CanvasGroup>();
  group->alpha = hideLevel == 1 ? 0.f : 1.f;
}

// Only the sign of the step counts: the index moves by one either way. Stepping back stops at 0,
// where the level is simply started again, and there is no upper limit here.
void StepLevel(int step) {
  LevelController* levels = StaticHelper::levelController;
  if (!levels) return;
  if (step > 0)
    ++levels->data.levelIndex;
  else if (levels->data.levelIndex > 0)
    --levels->data.levelIndex;
  // The id of the level being left is cleared before StartLevel runs, so it starts from the
  // changed index without the old id beside it.
  levels->data.currentLevelId = 0;
  levels->StartLevel();
}

void CompleteLevel() {
  if (LevelController* levels = StaticHelper::levelController) levels->LevelCompleted();
}

}  // namespace

// Runs once, from Init, after the saved values are loaded, because the toggles take their starting
// state from them. Rows appear in the order of these calls, and the label texts passed here are
// computed at that moment; later changes show only where a row has a refresh callback.
void DebugUI::CreateItems() {
  CreateButton("CLOSE", RED, [this] { Close(); });

  // There are just two states, so both arrows do the same: from 0 either one gives 1, and from 1
  // either one gives 0. The shared callback then applies the new state before it rewrites the
  // label.
  CreateLeftRightButton(
      HideLevelLabel(uiHideLevel), GREEN,
      [this] { uiHideLevel = uiHideLevel - 1 < 0 ? 1 : uiHideLevel - 1; },
      [this] { uiHideLevel = uiHideLevel + 1 > 1 ? 0 : uiHideLevel + 1; },
      [this](engine::GameObject& item) {
        ShowInterface(uiHideLevel);
        SetLabel(item, HideLevelLabel(uiHideLevel));
      });

  CreateButton("Open LuckyBox", WHITE, [] {
    if (GameController* game = StaticHelper::gameController)
      game->EnterPanelIfBuilt(game->screens.luckyBox);
  });

  CreateLeftRightButton(
      LevelLabel(), WHITE, [] { StepLevel(-1); }, [] { StepLevel(1); },
      [](engine::GameObject& item) { SetLabel(item, LevelLabel()); });

  // The toggles change only the values in memory; they reach storage when the menu is disabled and
  // SavePrefs runs.
  CreateToggle("Dev Customize", values.devCustomize, [this](bool on) { values.devCustomize = on; });

  // The skin list is rebuilt on every press, so it follows the current pages. Both arrow handlers
  // copy this lambda and differ only in the step they pass.
  auto stepCan = [this](int step) {
    const std::vector<std::shared_ptr<TargetVisualData>> skins = AllCanSkins();
    if (skins.empty()) return;
    const int count = static_cast<int>(skins.size());
    // The list wraps at both ends. With five skins, a step of 1 from index 4 gives 5, which
    // becomes 0; a step of -1 from index 0 gives -1, which becomes 4.
    int it = values.selectedCanIterator + step;
    if (it < 0) it += count;
    if (it >= count) it -= count;
    values.selectedCanIterator = it;
    const auto& skin = skins[static_cast<std::size_t>(it)];
    // The selection is stored as well as shown: the row's label is read back from the unlock
    // controller after the step, so applying the visual alone would leave the old name.
    if (UnlockController* unlocks = StaticHelper::unlockController)
      unlocks->SetSelected(*skin, true);
    if (VisualController* visuals = StaticHelper::visualController)
      visuals->ApplyTargetVisual(skin.get());
  };
  CreateLeftRightButton(
      SelectedCanLabel(), CYAN, [stepCan] { stepCan(-1); }, [stepCan] { stepCan(1); },
      [](engine::GameObject& item) { SetLabel(item, SelectedCanLabel()); });

  CreateLeftRightButton(
      VisualPresetLabel(), CYAN,
      [] {
        if (VisualController* visuals = StaticHelper::visualController)
          visuals->PreviousVisualPreset();
      },
      [] {
        if (VisualController* visuals = StaticHelper::visualController) visuals->NextVisualPreset();
      },
      [](engine::GameObject& item) { SetLabel(item, VisualPresetLabel()); });

  // The reverse of the row above: left goes forward.
  CreateLeftRightButton(
      EnvironmentLabel(), CYAN,
      [] {
        if (VisualController* visuals = StaticHelper::visualController)
          visuals->NextEnvironmentPreset();
      },
      [] {
        if (VisualController* visuals = StaticHelper::visualController)
          visuals->PreviousEnvironmentPreset();
      },
      [](engine::GameObject& item) { SetLabel(item, EnvironmentLabel()); });

  CreateButton("Reset unlocks", RED, [] {
    if (UnlockController* unlocks = StaticHelper::unlockController) unlocks->ResetData();
  });

  // The game data is saved at once because closing the menu stores only the debug values.
  CreateButton("Add 500 gems", WHITE, [] {
    if (GameController* game = StaticHelper::gameController) {
      game->AddGems(GEMS_TO_ADD, true);
      game->SaveData();
    }
  });

  CreateButton("Can unlock next win", WHITE, [] {
    if (GameController* game = StaticHelper::gameController) {
      // Overwrites whatever progress was there, so a meter already above 0.95 is lowered to it.
      game->data.canUnlockProgress = CAN_UNLOCK_NEXT_WIN_PROGRESS;
      game->SaveData();
    }
  });

  CreateToggle("No Finish Checks", values.noFinishChecks,
               [this](bool on) { values.noFinishChecks = on; });
  CreateToggle("Use Main List Index", values.useMainListIndex,
               [this](bool on) { values.useMainListIndex = on; });
  CreateToggle("Always Spawn Keys", values.alwaysSpawnKeys,
               [this](bool on) { values.alwaysSpawnKeys = on; });

  // The level completes while the menu is still open, and so still paused if pauseWhileOpen is
  // set; closing afterwards sets the time scale back to 1.
  CreateButton("Complete level", WHITE, [this] {
    CompleteLevel();
    Close();
  });

  CreateButton("Win And Open Chest", YELLOW, [this] {
    // The counter is raised to its threshold before the level completes, so LevelCompleted runs
    // with the two equal. Setting it afterwards would be too late for this win.
    if (LevelController* levels = StaticHelper::levelController)
      levels->data.numLevelsAfterChest = levels->data.nextChestAfterLevels;
    CompleteLevel();
    Close();
  });

  CreateButton("Win And Chest Room", YELLOW, [this] {
    // As with the chest row, the keys must be in place before the level completes.
    if (GameController* game = StaticHelper::gameController)
      game->data.keys = GameController::KEYS_TO_OPEN_CHESTS;
    CompleteLevel();
    Close();
  });
}

}  // namespace game
