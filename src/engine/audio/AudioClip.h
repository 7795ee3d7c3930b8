#pragma once
// Decoded sample data: interleaved floats in -1..1 at the clip's own frequency.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
  // Samples that `render` makes when they are first read, from any thread: a clip's length is
  // known at once, while a run without an audio device never pays for its samples. `render`
  // must give `frames` frames.
  AudioClip(std::string name, int frequency, int channels, std::size_t frames,
            std::function<std::vector<float>()> render);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Frames per channel.
  std::size_t samples() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const;

 private:
  void Check() const;

  std::string name_;
  int frequency_;
  int channels_;
  std::size_t frames_;
  mutable std::vector<float> data_;
  mutable std::function<std::vector<float>()> render_;
  mutable std::once_flag rendered_;
};

}  // namespace engine
