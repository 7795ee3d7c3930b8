/*
 * Fills the shared controller references from the current world and answers debug questions from
 * one of them. Init has to run before other code relies on the references. Both DebugValues
 * methods look at debugUI on each call, so they follow the menu as it is found or destroyed.
 */
#include "game/services/StaticHelper.h"

#include "engine/app/DevelopmentBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/audio/Audio.h"
#include "game/economy/EnergyController.h"
#include "game/flow/GameController.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelTransition.h"
#include "game/play/GameInput.h"
#include "game/screens/DebugUI.h"
#include "game/services/DebugValues.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/UIDirector.h"
#include "game/unlocks/UnlockController.h"
#include "game/unlocks/VisualController.h"

namespace game {

void StaticHelper::Init() {
  engine::World* world = engine::World::current();
  // Without a current world the references keep what they held.
  if (!world) return;
  cameraController = world->FindObjectOfType<CameraController>();
  gameController = world->FindObjectOfType<GameController>();
  energyController = world->FindObjectOfType<EnergyController>();
  levelController = world->FindObjectOfType<LevelController>();
  visualController = world->FindObjectOfType<VisualController>();
  uiDirector = world->FindObjectOfType<UIDirector>();
  audio = world->FindObjectOfType<Audio>();
  // The first root object that carries a menu wins.
  for (engine::GameObject* root : world->activeScene().rootObjects())
    if (DebugUI* menu = root->GetComponent<DebugUI>()) {
      debugUI = menu;
      break;
    }
  levelTransition = world->FindObjectOfType<LevelTransition>();
  tutorialController = world->FindObjectOfType<TutorialController>();
  gameInput = world->FindObjectOfType<GameInput>();
  unlockController = world->FindObjectOfType<UnlockController>();
}

const DebugValues& DebugValues::Current() {
  // The method returns a reference, so the defaults used without a menu must outlive the call.
  static const DebugValues allOff;
  const DebugUI* menu = StaticHelper::debugUI;
  return menu ? menu->values : allOff;
}

bool DebugValues::DevToolsAvailable() {
  // A development build needs no menu; otherwise a menu must exist and have enabledInRelease set.
  if (engine::DevelopmentBuild::enabled) return true;
  const DebugUI* menu = StaticHelper::debugUI;
  return menu && menu->enabledInRelease;
}

}  // namespace game
