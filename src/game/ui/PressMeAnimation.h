#pragma once
#include "engine/scene/Component.h"

namespace game {

// A "press me" pulse: a double beat after `delay`, repeated. Only one object pulses at a time:
// enabling one stops the pulse of every other.
class PressMeAnimation : public engine::Component {
 public:
  static constexpr int TWEEN_ID = 99655;
  float delay = 0.4f;
  float maxScale = 1.1f;

  void describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
};

}  // namespace game
