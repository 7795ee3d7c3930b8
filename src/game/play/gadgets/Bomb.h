#pragma once
#include <cstdint>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Goes off when something of its trigger layers touches it: every body in the blast gains the
// same speed away from the centre whatever its mass, cans in it are crushed, and other bombs
// in it follow one after another.
class Bomb : public engine::Component {
 public:
  static constexpr float SHAKE_STRENGTH = 0.1f;
  static constexpr int HAPTIC_STRENGTH = 3;
  // Unscaled: the smoke should clear even while the player holds a finger down.
  static constexpr float REMOVE_AFTER_SECONDS = 2.5f;

  int32_t triggerLayers = 0;
  float radius = 1.f;
  float force = 5.f;
  float otherBombTriggerDelay = 0.25f;
  float otherBombTriggerDelayExtra = 0.1f;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::GameObject> particles;
  engine::Ref<engine::GameObject> model;
  bool exploded = false;

  void describe(engine::FieldVisitor& v) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void Explode();
  void ApplyExplosionForces();
};

}  // namespace game
