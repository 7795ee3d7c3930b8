/*
 * Holds a clip's interleaved samples, given at once or rendered on the first read. Both
 * constructors test the format through Check, and the frame count is fixed from then on, whether
 * or not the samples exist yet.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      frames_(0),
      data_(std::move(samples)) {
  // Has to come before the modulo and the division below, which zero channels would break.
  Check();
  if (data_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip " + name_ +
                                ": sample count is not a whole number of frames");
  // Six stereo samples make 3 frames.
  frames_ = data_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::size_t frames,
                     std::function<std::vector<float>()> render)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      frames_(frames),
      render_(std::move(render)) {
  Check();
}

void AudioClip::Check() const {
  if (frequency_ <= 0)
    throw std::invalid_argument("audio clip " + name_ + ": frequency must be positive");
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip " + name_ +
                                ": only mono and stereo clips are supported");
}

const std::vector<float>& AudioClip::data() const {
  // Threads that ask during the rendering wait for it to end. If `render` throws, the flag stays
  // unset and the next call tries again.
  std::call_once(rendered_, [this] {
    if (!render_) return;
    data_ = render_();
    // Releases whatever the function captured, as it is not called again.
    render_ = nullptr;
    // The voices were told the length up front; hold them to it.
    data_.resize(frames_ * static_cast<std::size_t>(channels_), 0.f);
  });
  return data_;
}

}  // namespace engine
