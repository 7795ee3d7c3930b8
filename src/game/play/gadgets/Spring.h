#pragma once
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// A sprung platform on a fixed base: whatever enters its trigger makes the spring jump out to
// `distanceExpanded` for a moment, kicking what lies on the platform, then it settles back.
class Spring : public engine::Component {
 public:
  static constexpr float EXPANDED_SECONDS = 0.15f;
  // Half the base's and half the platform's thickness: the coil spans the gap between them.
  static constexpr float COIL_INSET = 0.2f;

  engine::Ref<engine::Rigidbody2D> springyPlatformRigidbody;
  engine::Ref<engine::SpringJoint2D> springJoint;
  engine::Ref<engine::Transform> stablePlatform;
  engine::Ref<engine::Transform> visual;
  float distanceRetracted = 0.3f;
  float distanceExpanded = 1.f;
  bool expanded = false;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  void Expand();
  void Retract();

 private:
  // The platform only travels along the base's up; a lone spring joint would let it tip over.
  void KeepPlatformOnAxis();
};

}  // namespace game
