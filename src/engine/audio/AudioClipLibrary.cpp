/*
 * Get loads an asset by its extension on first request and hands out the same shared clip
 * afterwards. FromJson accepts a reference to an asset, which goes through Get, or an inline synth
 * patch, which is rendered anew on each call and is not cached. Load failures come out as
 * AudioDataError, with the asset or the place in the enclosing file in front.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <filesystem>

#include "engine/audio/AudioDataError.h"
#include "engine/audio/Synthesizer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Assets.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClipLibrary::Get(const std::string& asset) {
  if (auto it = clips_.find(asset); it != clips_.end()) return it->second;
  auto clip = Load(asset);
  // Stored only after Load succeeds, so an asset that failed is tried again at the next Get.
  clips_.emplace(asset, clip);
  return clip;
}

std::string AudioClipLibrary::AssetNameOf(const AudioClip* clip) const {
  for (const auto& [asset, loaded] : clips_)
    if (loaded.get() == clip) return asset;
  return {};
}

std::shared_ptr<AudioClip> AudioClipLibrary::Load(const std::string& asset) {
  const std::string extension = std::filesystem::path(asset).extension().string();
  if (extension == ".wav") {
    const std::filesystem::path path = Assets::Resolve(asset);
    if (path.empty()) throw AudioDataError(asset + ": not a name inside the data folder");
    try {
      return WavFile::Load(path);
    } catch (const std::runtime_error& e) {
      // A runtime error from decoding becomes an AudioDataError, the type FromJson catches to put
      // its own place in front.
      throw AudioDataError(asset + ": " + e.what());
    }
  }
  if (extension != ".json")
    throw AudioDataError(asset + ": a clip is a .json synth patch or a .wav file");
  std::string text, error;
  if (!Assets::ReadText(asset, text, error)) throw AudioDataError(asset + ": " + error);
  // The false argument turns parse exceptions off; bad text gives a discarded value instead.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw AudioDataError(asset + ": not valid JSON");
  return Synthesizer::Render(SynthPatch::FromJson(json, asset),
                             std::filesystem::path(asset).stem().string());
}

std::shared_ptr<AudioClip> AudioClipLibrary::FromJson(const nlohmann::json& json,
                                                      const std::string& file,
                                                      const std::string& path,
                                                      const std::string& name) {
  if (json.is_string()) {
    try {
      return Get(json.get<std::string>());
    } catch (const AudioDataError& e) {
      throw AudioDataError(file + ": " + path + ": " + e.what());
    }
  }
  if (json.is_object() && json.contains("wav")) {
    // The size must be exactly one, so a patch field written next to "wav" is rejected rather than
    // ignored.
    if (json.size() != 1 || !json["wav"].is_string())
      throw AudioDataError(file + ": " + path +
                           ": a recorded clip is {\"wav\": \"audio/....wav\"}");
    try {
      return Get(json["wav"].get<std::string>());
    } catch (const AudioDataError& e) {
      throw AudioDataError(file + ": " + path + ": " + e.what());
    }
  }
  return Synthesizer::Render(SynthPatch::FromJson(json, file, path), name);
}

}  // namespace engine
