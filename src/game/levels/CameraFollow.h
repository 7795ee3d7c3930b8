#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// Follows a target after every frame's updates, per axis and with a strength per axis, and
// optionally turns to look at it.
class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Transform> Target;
  engine::Vector3 distance;
  bool _FollowX = true;
  bool _FollowY = true;
  bool _FollowZ = true;
  float _FollowXStrength = 1;
  float _FollowYStrength = 1;
  float _FollowZStrength = 1;
  bool lookAt = true;
  float _LookAtStrength = 1;
  float _FollowSpeed = 100;
  engine::Vector3 _StartPosition;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  // The offset to keep: own position minus the target's.
  void Recalculate();
  // Runs one follow step now.
  void Reposition();

 private:
  void Follow(float deltaTime);
};

}  // namespace game
