#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// A joint between this object's Rigidbody2D and `connectedBody` (a fixed point in the world when
// none). `anchor` is in this body's space, `connectedAnchor` in the connected body's (world
// space without one); with autoConfigureConnectedAnchor the connected anchor is placed under the
// anchor when the joint is made (the default for hinges; distance and spring joints aim at the
// connected body's origin by default). A joint whose connected body is destroyed goes with it.
class Joint2D : public Component {
 public:
  void describe(FieldVisitor& v) override;
  int executionOrder() const override { return -800; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  Vector2 anchor() const { return anchor_; }
  void setAnchor(Vector2 anchor);
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vector2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void setAutoConfigureConnectedAnchor(bool automatic);
  bool enableCollision() const { return enableCollision_; }

  Rigidbody2D* attachedRigidbody() const;
  // The Box2D joint while it exists.
  b2Joint* joint() const { return joint_; }
  // Box2D destroyed the joint along with one of its bodies.
  void ForgetJoint();

 protected:
  explicit Joint2D(bool autoConfigureConnectedAnchor = true)
      : autoConfigureConnectedAnchor_(autoConfigureConnectedAnchor) {}
  // Makes the Box2D joint between the two bodies with the anchors in their local spaces.
  virtual b2Joint* CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                               Vector2 localAnchorB) = 0;
  // Rebuilds the joint after a setting changed.
  void Rebuild();

 private:
  friend class PhysicsWorld2D;
  // Makes the joint when both bodies exist; true when there is nothing left to do.
  bool TryBuild();
  void DestroyJoint();

  Ref<Rigidbody2D> connectedBody_;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_;
  bool enableCollision_ = false;

  PhysicsWorld2D* physics_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool active_ = false;
  // Whether the joint was built against a connected body; once that body is gone the joint
  // stays gone until a new one is set.
  bool boundToBody_ = false;
  bool connectedLost_ = false;
};

}  // namespace engine
