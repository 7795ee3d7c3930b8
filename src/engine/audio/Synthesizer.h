#pragma once
// Renders a patch into a clip, whose samples are made when first read. Rendering is
// deterministic: the same patch and seed always give the same samples.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthPatch.h"

namespace engine {

class Synthesizer {
 public:
  static std::shared_ptr<AudioClip> Render(const SynthPatch& patch, const std::string& name);
};

}  // namespace engine
