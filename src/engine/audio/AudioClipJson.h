#pragma once
// Authored clip fields are asset names, loaded through the current world's clip library.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

void to_json(nlohmann::json& json, const std::shared_ptr<AudioClip>& clip);
// Throws with the reason when the asset cannot be loaded; null reads as no clip.
void from_json(const nlohmann::json& json, std::shared_ptr<AudioClip>& clip);

}  // namespace engine
