/*
 * Turns clip pointers into asset names and back through the current world's clip library.
 */
#include "engine/audio/AudioClipJson.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

void to_json(nlohmann::json& json, const std::shared_ptr<AudioClip>& clip) {
  World* world = World::current();
  const std::string asset =
      clip && world ? world->service<AudioSystem>().clips().AssetNameOf(clip.get()) : "";
  // No clip, no current world and a clip the library does not hold by name give an empty name,
  // which is written as null.
  json = asset.empty() ? nlohmann::json(nullptr) : nlohmann::json(asset);
}

void from_json(const nlohmann::json& json, std::shared_ptr<AudioClip>& clip) {
  if (json.is_null()) {
    clip.reset();
    return;
  }
  World* world = World::current();
  if (!world) throw std::runtime_error("clips load only inside a world");
  clip = world->service<AudioSystem>().clips().Get(json.get<std::string>());
}

}  // namespace engine
