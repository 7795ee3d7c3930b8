/*
 * Multiplies a group's own volume by that of each ancestor up to the root.
 */
#include "engine/audio/MixerGroup.h"

namespace engine {

float MixerGroup::EffectiveVolume() const {
  float v = volume();
  for (const MixerGroup* g = parent_; g; g = g->parent()) v *= g->volume();
  return v;
}

}  // namespace engine
