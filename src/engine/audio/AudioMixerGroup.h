#pragma once
// An authored reference to a mixer group, written as its name ("Effects"); empty routes to the
// master. Reading an unknown name fails, so a typo in data is reported with its field.
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/MixerGroup.h"

namespace engine {

class AudioMixerGroup {
 public:
  AudioMixerGroup() = default;
  explicit AudioMixerGroup(const MixerGroup* group) : group_(group) {}
  const MixerGroup* get() const { return group_; }
  explicit operator bool() const { return group_ != nullptr; }
  bool operator==(const AudioMixerGroup&) const = default;

 private:
  const MixerGroup* group_ = nullptr;
};

// Names resolve in the current world's mixer.
void to_json(nlohmann::json& json, const AudioMixerGroup& group);
void from_json(const nlohmann::json& json, AudioMixerGroup& group);

}  // namespace engine
