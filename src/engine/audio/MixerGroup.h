#pragma once
// An output bus: its volume scales every voice routed to it and every group below it.
#include <atomic>
#include <string>
#include <utility>

namespace engine {

class MixerGroup {
 public:
  MixerGroup(std::string name, const MixerGroup* parent)
      : name_(std::move(name)), parent_(parent) {}

  const std::string& name() const { return name_; }
  const MixerGroup* parent() const { return parent_; }
  // Atomic so the main thread can change it while the audio thread mixes.
  float volume() const { return volume_.load(std::memory_order_relaxed); }
  void setVolume(float volume) { volume_.store(volume, std::memory_order_relaxed); }
  float EffectiveVolume() const;

 private:
  std::string name_;
  const MixerGroup* parent_;
  std::atomic<float> volume_{1.f};
};

}  // namespace engine
