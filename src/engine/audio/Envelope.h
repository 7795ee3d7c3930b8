#pragma once
// Attack, decay, sustain and release around a gate. Decay and release fall on a curve, which
// sounds more like a struck or plucked thing than a straight line does.
#include "engine/audio/SynthPatch.h"

namespace engine {

class Envelope {
 public:
  Envelope(const EnvelopeShape& shape, float gate) : shape_(shape), gate_(gate) {}
  // Level at `t` seconds after the note starts.
  float At(float t) const;
  // Gate plus release: when the note has fully died.
  float length() const { return gate_ + shape_.release; }

 private:
  float Held(float t) const;

  EnvelopeShape shape_;
  float gate_;
};

}  // namespace engine
