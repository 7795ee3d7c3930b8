#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/screens/DebugUI.h"
#include "game/services/StaticHelper.h"

namespace game::testing {

// A developer menu registered as the scene's and never opened, so a test can set the values
// the game reads without pausing it.
inline DebugUI& InstallClosedDebugMenu(engine::World& world) {
  engine::GameObject* object = world.CreateGameObject("DebugUI");
  object->SetActive(false);
  DebugUI* menu = object->AddComponent<DebugUI>();
  StaticHelper::debugUI = menu;
  return *menu;
}

}  // namespace game::testing
