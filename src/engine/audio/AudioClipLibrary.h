#pragma once
// Clips by asset name ("audio/music/loop.json", "audio/recorded/door.wav"), loaded once.
// A .json asset is a synth patch rendered on first use; a .wav asset is decoded.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
 public:
  // Throws AudioDataError naming the asset (and the field) when it cannot be loaded.
  std::shared_ptr<AudioClip> Get(const std::string& asset);
  // The asset a clip was loaded from; empty for clips written inside other files.
  std::string AssetNameOf(const AudioClip* clip) const;

  // One clip written inside another file: an asset name, {"wav": asset}, or a synth patch.
  // `file` and `path` name the place for messages; `name` becomes the clip's name.
  std::shared_ptr<AudioClip> FromJson(const nlohmann::json& json, const std::string& file,
                                      const std::string& path, const std::string& name);

 private:
  std::shared_ptr<AudioClip> Load(const std::string& asset);

  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace engine
