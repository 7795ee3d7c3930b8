#pragma once
// WAV in (any format SDL reads) and out (16-bit PCM), for recorded sounds and for review renders.
#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavFile {
 public:
  // Throws std::runtime_error naming the file when it cannot be read or decoded.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
  // Throws std::runtime_error naming the file when it cannot be written.
  static void Save(const AudioClip& clip, const std::filesystem::path& path);
};

}  // namespace engine
