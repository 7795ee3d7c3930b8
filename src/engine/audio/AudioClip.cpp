#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      data_(std::move(samples)) {
  if (frequency_ <= 0)
    throw std::invalid_argument("audio clip " + name_ + ": frequency must be positive");
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip " + name_ +
                                ": only mono and stereo clips are supported");
  if (data_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip " + name_ +
                                ": sample count is not a whole number of frames");
  frames_ = data_.size() / static_cast<std::size_t>(channels_);
}

}  // namespace engine
