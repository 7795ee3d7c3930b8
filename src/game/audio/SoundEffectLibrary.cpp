/*
 * Looks an asset name up in the map and, on a miss, reads and parses its text against the world's
 * clips and mixer. An effect enters the map only once it is fully built, so a failed load throws,
 * leaves nothing behind and is tried again on the next call.
 */
#include "game/audio/SoundEffectLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioDataError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/scene/World.h"

namespace game {

std::shared_ptr<SoundEffect> SoundEffectLibrary::Get(const std::string& asset) {
  if (auto it = effects_.find(asset); it != effects_.end()) return it->second;
  std::string text, error;
  if (!engine::Assets::ReadText(asset, text, error))
    throw engine::AudioDataError(asset + ": " + error);
  // Exceptions are turned off here so that bad text can be reported with the asset name.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw engine::AudioDataError(asset + ": not valid JSON");
  engine::AudioSystem& audio = world_.service<engine::AudioSystem>();
  auto effect = SoundEffect::FromJson(json, asset, audio.clips(), audio.mixer());
  effects_.emplace(asset, effect);
  return effect;
}

std::string SoundEffectLibrary::AssetNameOf(const SoundEffect* effect) const {
  for (const auto& [asset, loaded] : effects_)
    if (loaded.get() == effect) return asset;
  return {};
}

}  // namespace game
