/*
 * Stores a group reference as its name and looks it up again on reading, so a group must be in the
 * mixer before data naming it is read.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

void to_json(nlohmann::json& json, const AudioMixerGroup& group) {
  json = group ? nlohmann::json(group.get()->name()) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& json, AudioMixerGroup& group) {
  if (json.is_null()) {
    group = AudioMixerGroup();
    return;
  }
  const std::string name = json.get<std::string>();
  World* world = World::current();
  // Without a current world the name fails like an unknown one.
  const MixerGroup* found = world ? world->service<AudioSystem>().mixer().FindGroup(name) : nullptr;
  if (!found) throw std::invalid_argument("no mixer group named \"" + name + "\"");
  group = AudioMixerGroup(found);
}

}  // namespace engine
