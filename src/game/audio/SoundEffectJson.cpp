/*
 * Converts effect pointers to asset names and back through the current world's SoundEffectLibrary.
 */
#include "game/audio/SoundEffectJson.h"

#include <stdexcept>

#include "engine/scene/World.h"
#include "game/audio/SoundEffectLibrary.h"

namespace game {

void to_json(nlohmann::json& json, const std::shared_ptr<SoundEffect>& effect) {
  engine::World* world = engine::World::current();
  // A null effect, no current world or an empty asset name all end up written as null.
  const std::string asset =
      effect && world ? world->service<SoundEffectLibrary>().AssetNameOf(effect.get()) : "";
  json = asset.empty() ? nlohmann::json(nullptr) : nlohmann::json(asset);
}

void from_json(const nlohmann::json& json, std::shared_ptr<SoundEffect>& effect) {
  // Null is handled before the world is looked up, so an unset effect loads even without one.
  if (json.is_null()) {
    effect.reset();
    return;
  }
  engine::World* world = engine::World::current();
  if (!world) throw std::runtime_error("sound effects load only inside a world");
  effect = world->service<SoundEffectLibrary>().Get(json.get<std::string>());
}

}  // namespace game
