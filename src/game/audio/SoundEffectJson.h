#pragma once
// Authored sound effect fields are asset names, loaded through the current world's library.
#include <memory>
#include <nlohmann/json.hpp>

#include "game/audio/SoundEffect.h"

namespace game {

void to_json(nlohmann::json& json, const std::shared_ptr<SoundEffect>& effect);
// Throws with the reason when the asset cannot be loaded; null reads as no effect.
void from_json(const nlohmann::json& json, std::shared_ptr<SoundEffect>& effect);

}  // namespace game
