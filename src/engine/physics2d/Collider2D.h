#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// Places collider-space points in the frame of the body the fixtures go on.
class ColliderPlacement {
 public:
  ColliderPlacement(const Transform& collider, Vector2 bodyPosition, float bodyRadians,
                    Vector2 offset);
  // A point of the collider's own space (before the offset) in body space.
  b2Vec2 ToBody(Vector2 local) const;
  // Radii grow with the largest axis of the collider's scale.
  float ScaleRadius(float radius) const;

 private:
  const Transform& collider_;
  Vector2 bodyPosition_;
  float cos_, sin_;
  Vector2 offset_;
  float radiusScale_;
};

// A shape attached to the Rigidbody2D found on this object or above it; without one it sits on
// a static body of its own that follows the Transform. Messages go to this object (and to the
// body's object).
class Collider2D : public Component {
 public:
  void describe(FieldVisitor& v) override;
  int executionOrder() const override { return -900; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 offset);
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }
  float density() const { return density_; }
  bool usedByEffector() const { return usedByEffector_; }
  void setUsedByEffector(bool used) { usedByEffector_ = used; }

  Rigidbody2D* attachedRigidbody() const { return attached_.get(); }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  // The centre of the fixtures' bounding box in world space (the transform's when none).
  Vector2 boundsCenter() const;
  // Stable order of colliders within one world, for deterministic callbacks and queries.
  uint64_t serial() const { return serial_; }

  // Moves the fixtures onto the body that should carry them (a Rigidbody2D that appeared or
  // went away), rebuilding them.
  void Reattach();
  // Box2D destroyed one of the fixtures along with its body.
  void ForgetFixture(b2Fixture* fixture);

 protected:
  // Rebuilds the fixtures after a shape field changed.
  void Rebuild();
  virtual void BuildShapes(const ColliderPlacement& placement,
                           std::vector<std::unique_ptr<b2Shape>>& shapes) const = 0;

 private:
  friend class PhysicsWorld2D;
  void CreateFixtures();
  void DestroyFixtures();
  void DestroyOwnBody();
  void SyncOwnBody();
  void UpdateMaterial();
  // Before each step: follow a moved Transform (own static body) and a changed layer.
  void PrepareStep();

  Vector2 offset_;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  bool usedByEffector_ = false;

  PhysicsWorld2D* physics_ = nullptr;
  Ref<Rigidbody2D> attached_;
  b2Body* ownBody_ = nullptr;
  b2Body* carrier_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  uint64_t serial_ = 0;
  int filteredLayer_ = 0;
  bool active_ = false;
  Vector2 ownBodyPosition_;
  float ownBodyAngle_ = 0;
  uint64_t ownBodyStamp_ = 0;
};

}  // namespace engine
