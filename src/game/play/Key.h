#pragma once
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// A level's key. Whatever body touches it first picks it up; it then accelerates toward the
// keys header's counter, following the header as it moves, shrinks over the last stretch and
// fills its slot on landing.
class Key : public engine::Component {
 public:
  // Squared distances to the counter: arrival, and where the shrinking starts.
  static constexpr float ARRIVAL_SQR_DISTANCE = 0.01f;
  static constexpr float SHRINK_SQR_DISTANCE = 0.1f;

  engine::Ref<engine::Transform> visual;
  engine::Vector3 restScale{1, 1, 1};
  engine::Ref<engine::Camera> cam;
  bool pickedUp = false;
  bool flying = false;
  float flyAcceleration = 10;
  float flySpeed = 0;
  engine::Vector3 targetFlyPosition;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  void OnPickedUp();
  bool IsPickedUpAndFlying() const { return pickedUp && flying; }

 private:
  // The counter of the keys header as a point of the level's plane; false without one.
  bool FindTarget(engine::Vector3& target) const;
  void Fly(float dt);
  void Arrive();
};

}  // namespace game
