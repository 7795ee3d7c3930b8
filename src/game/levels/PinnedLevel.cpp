/*
 * Builds an instance from a stored prefab entry, or tries an entry out and removes the result at
 * once.
 */
#include "game/levels/PinnedLevel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"

namespace game {

engine::GameObject* PinnedLevel::Instantiate(engine::Transform* parent) const {
  engine::GameObject* instance = engine::Prefabs::InstantiateJson(world_, entry, source, parent);
  if (instance) instance->name = name;
  return instance;
}

bool PinnedLevel::Builds(engine::World& world, const nlohmann::json& entry,
                         const std::string& source) {
  // Inactive, nothing of it wakes: no links are spawned, no sounds start.
  nlohmann::json asleep = entry;
  // Works on the copy, so the caller's entry keeps its own "active" value. An entry that is no
  // object goes to the loader unchanged.
  if (asleep.is_object()) asleep["active"] = false;
  engine::GameObject* trial = engine::Prefabs::InstantiateJson(world, asleep, source);
  if (!trial) return false;
  world.DestroyImmediate(trial);
  return true;
}

}  // namespace game
