#pragma once
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// Catches the first body that enters its trigger, holds it still for `fireDelay`, then shoots
// it from the muzzle along the barrel (the cannon body's up, turned by its rotation), and takes
// the next body half a second after the shot.
class Cannon : public engine::Component {
 public:
  // Stops a captured body inside the barrel.
  static constexpr float CAPTURED_DRAG = 1000.f;
  // Unscaled, so holding a finger down does not keep the cannon closed longer.
  static constexpr float RELOAD_SECONDS = 0.5f;
  static constexpr int HAPTIC_STRENGTH = 3;
  static constexpr float RECOIL_SECONDS = 0.3f;
  static constexpr float RECOIL_DISTANCE = 0.12f;

  float fireDelay = 1.f;
  float force = 15.f;
  engine::Ref<engine::Transform> objectPos;
  engine::Ref<engine::ParticleSystem> particles;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::Rigidbody2D> capturedRigidbody;
  engine::Ref<engine::Animator> animator;
  // Kicked back along the barrel when the cannon fires.
  engine::Ref<engine::Transform> barrel;
  float capturedDrag = 0;
  // Whether a body entering the trigger is taken.
  bool canTrigger = true;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  void RigidbodyEntered(engine::Rigidbody2D* body);
  void Fire();
  void Reload();
  engine::Vector2 FireDirection() const;
};

}  // namespace game
