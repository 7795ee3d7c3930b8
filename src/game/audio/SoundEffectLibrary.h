#pragma once
// The world's loaded sound effects by asset name ("audio/effects/uiClick.json"). An effect is
// loaded once, so its play history (last clip, last play time) is shared by every holder.
#include <map>
#include <memory>
#include <string>

#include "game/audio/SoundEffect.h"

namespace engine {
class World;
}

namespace game {

class SoundEffectLibrary {
 public:
  explicit SoundEffectLibrary(engine::World& world) : world_(world) {}

  // Throws engine::AudioDataError naming the file and the field.
  std::shared_ptr<SoundEffect> Get(const std::string& asset);
  // The asset an effect was loaded from; empty for one made in code.
  std::string AssetNameOf(const SoundEffect* effect) const;

 private:
  engine::World& world_;
  std::map<std::string, std::shared_ptr<SoundEffect>> effects_;
};

}  // namespace game
