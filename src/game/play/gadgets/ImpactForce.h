#pragma once
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// On a moving body: a hard enough hit becomes a small blast around the contact that pushes and
// crushes what is near, and every hit plays a thud by how hard it was. Hits on the special
// layers (cans) count from a lower impulse.
class ImpactForce : public engine::Component {
 public:
  static constexpr int HAPTIC_STRENGTH = 2;
  // The shake grows with how far past its threshold the hit was.
  static constexpr float SHAKE_PER_RATIO = 1.f / 50.f;
  static constexpr float CAN_HI = 5.f;
  static constexpr float CAN_MID = 3.f;
  static constexpr float CAN_LO = 1.f;
  static constexpr float PLATFORM_HI = 110.f;
  static constexpr float PLATFORM_MID = 70.f;
  static constexpr float PLATFORM_LO = 30.f;

  bool on = true;
  float force = 5.f;
  float minimumImpulse = 5.f;
  float radius = 1.f;
  float randomForceOffset = 0.2f;
  float maxShakeStrength = 0.05f;
  int32_t specialLayerMask = 0;
  float minSpecialImpulse = 5.f;
  engine::Ref<engine::ParticleSystem> ps;
  engine::Ref<engine::ParticleSystem> psSpecial;
  engine::Vector3 lastPoint;

  void describe(engine::FieldVisitor& v) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void CreateExplosion(engine::Vector2 point);
  void SpawnParticles(engine::Vector2 point, bool special);

 private:
  static void PlayImpactSound(float special, float ordinary);
};

}  // namespace game
