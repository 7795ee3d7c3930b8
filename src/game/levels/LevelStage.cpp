/*
 * Builds the fixed surroundings of a level in order: the camera rig, a controller with its rope
 * templates and two parent objects, then the swipe input. The controller and the input are
 * published through StaticHelper, where code such as Chain looks them up. Build stops at the first
 * stage that fails and puts the prefab loader's last error into the message.
 */
#include "game/levels/LevelStage.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "game/flow/GameController.h"
#include "game/play/GameInput.h"
#include "game/services/StaticHelper.h"

namespace game {
namespace {
// Templates are built inactive, the way the game scene holds them: never woken, they hold no
// physics bodies, so the physics world can start afresh between levels.
engine::GameObject* Template(engine::World& world, const char* asset) {
  // The "active" override keeps the template asleep from the moment it is built, so none of it has
  // to be switched off afterwards.
  return engine::Prefabs::InstantiateJson(world, {{"prefab", asset}, {"active", false}}, asset);
}
}  // namespace

bool LevelStage::Build(engine::World& world, std::string& problem) {
  if (!engine::Prefabs::Instantiate(world, "presets/camera_rig.json")) {
    problem = "no camera rig: " + engine::Prefabs::lastError();
    return false;
  }
  auto* controller = world.CreateGameObject("GameController")->AddComponent<GameController>();
  controller->ropeLinkTemplate = Template(world, "templates/rope_link.json");
  controller->chainLinkTemplate = Template(world, "templates/chain_link.json");
  controller->ropeTemplate = Template(world, "templates/rope.json");
  controller->linksParent = world.CreateGameObject("Links");
  controller->ballsParent = world.CreateGameObject("Balls");
  // Chain::GetLinkTemplate reads chainLinkTemplate through this pointer; while it is null, chains
  // get no link template.
  StaticHelper::gameController = controller;
  // One check covers all three templates, so the message does not say which of them failed.
  if (!controller->ropeLinkTemplate || !controller->chainLinkTemplate ||
      !controller->ropeTemplate) {
    problem = "the rope templates cannot be built: " + engine::Prefabs::lastError();
    return false;
  }
  engine::GameObject* input = engine::Prefabs::Instantiate(world, "templates/game_input.json");
  if (!input) {
    problem = "the swipe input cannot be built: " + engine::Prefabs::lastError();
    return false;
  }
  StaticHelper::gameInput = input->GetComponent<GameInput>();
  return true;
}

}  // namespace game
