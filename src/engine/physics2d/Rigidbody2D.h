#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/PhysicsTypes.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

// A Box2D body driven by the physics step; its pose is written back to the Transform after each
// step, and a Transform moved by code teleports the body before the next one. Angles are
// degrees, angular velocity degrees per second.
class Rigidbody2D : public Component {
 public:
  void describe(FieldVisitor& v) override;
  int executionOrder() const override { return -1000; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  // With useAutoMass off the mass is set directly and collider densities only shape the inertia.
  float mass() const;
  void setMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool automatic);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void setInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetectionMode_; }
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);

  Vector2 velocity() const;
  void setVelocity(Vector2 velocity);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  Vector2 position() const;
  void setPosition(Vector2 position);
  float rotation() const;
  void setRotation(float degrees);
  Vector2 worldCenterOfMass() const;

  void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
  // Reaches the target during the next step; only the last call before the step counts.
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);
  void Sleep();
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }

  // The Box2D body, created on first use while the component is enabled; nullptr otherwise.
  b2Body* body();
  b2Body* existingBody() const { return body_; }
  // Colliders call this after adding or removing fixtures.
  void RefreshMass();
  // Moves the body to its Transform if code moved the Transform since the last step, so that
  // joints and fixtures made now see the pose the Transform shows.
  void SyncFromTransform();

 private:
  friend class PhysicsWorld2D;
  void CreateBody();
  // Before the step: follow a Transform moved by code, and turn pending moves into velocities.
  void PrepareStep(float dt);
  // After the step: undo the temporary move settings and write the pose to the Transform.
  void FinishStep();
  void WritePose(Vector2 position, float degrees);
  void Interpolate(float alpha, float extrapolateSeconds);

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  CollisionDetectionMode2D collisionDetectionMode_ = CollisionDetectionMode2D::Discrete;
  bool simulated_ = true;

  b2Body* body_ = nullptr;
  PhysicsWorld2D* physics_ = nullptr;
  bool active_ = false;
  // The pose last written to the Transform; anything else there was moved by code. The stamp
  // is the Transform's when it was last compared with it.
  float writtenAngle() const;
  Vector2 writtenPosition_;
  Quaternion writtenRotation_;
  uint64_t writtenStamp_ = 0;
  // The last pose written and the Transform's stamp right after it. A settled write, done
  // again on what it left, would store the same bits: the Transform's depth and rotation read
  // back as they were read before it.
  struct LastWrite {
    Vector2 position;
    float degrees = 0;
    uint64_t stamp = 0;
    bool settled = false;
  };
  LastWrite lastWrite_;
  bool RepeatsLastWrite(Vector2 position, float degrees) const;
  Vector2 previousPosition_;
  float previousAngle_ = 0;
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  Vector2 movePosition_;
  float moveRotation_ = 0;
  // Saved while a move runs, restored after the step.
  bool moveRunning_ = false;
  Vector2 savedVelocity_;
  float savedAngularVelocity_ = 0;
};

}  // namespace engine
