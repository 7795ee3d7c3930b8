#include "game/core/StaticHelper.h"

#include "engine/scene/World.h"
#include "game/levels/LevelController.h"

namespace game {

void StaticHelper::Init() {
  engine::World* world = engine::World::current();
  if (!world) return;
  levelController = world->FindObjectOfType<LevelController>();
}

}  // namespace game
