/*
 * Finds five controllers in the current world and stores them in static members, so other code can
 * reach them without a search of its own. Without a current world the members keep their previous
 * values.
 */
#include "game/core/StaticHelper.h"

#include "engine/scene/World.h"
#include "game/audio/Audio.h"
#include "game/economy/EnergyController.h"
#include "game/levels/LevelController.h"
#include "game/ui/UIDirector.h"
#include "game/unlocks/UnlockController.h"

namespace game {

void StaticHelper::Init() {
  engine::World* world = engine::World::current();
  if (!world) return;
  energyController = world->FindObjectOfType<EnergyController>();
  levelController = world->FindObjectOfType<LevelController>();
  uiDirector = world->FindObjectOfType<UIDirector>();
  audio = world->FindObjectOfType<Audio>();
  unlockController = world->FindObjectOfType<UnlockController>();
}

}  // namespace game
