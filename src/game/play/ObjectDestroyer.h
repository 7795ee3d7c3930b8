#pragma once
#include "engine/scene/Component.h"

namespace game {

// A trigger zone, usually below the play area, that removes whatever falls into it: a ball or
// a can through its own Destroy (so the level counts it gone), a rope link with its whole rope,
// anything else with its body.
class ObjectDestroyer : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
