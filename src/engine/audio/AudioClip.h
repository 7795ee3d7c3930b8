#pragma once
// Decoded sample data: interleaved floats in -1..1 at the clip's own frequency.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Frames per channel.
  std::size_t samples() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::size_t frames_;
  std::vector<float> data_;
};

}  // namespace engine
