#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point of a contact, seen from the receiving collider (`otherCollider` is the receiver's
// own, `collider` the one it touches). The normal points from the touched collider toward the
// receiver; negative separation is overlap.
struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
  Vector2 relativeVelocity;
  float separation = 0;
  float normalImpulse = 0;
  float tangentImpulse = 0;
  Ref<Collider2D> collider;
  Ref<Collider2D> otherCollider;
  Ref<Rigidbody2D> rigidbody;
  Ref<Rigidbody2D> otherRigidbody;
  bool enabled = true;
};

// What a collision callback receives. `relativeVelocity` is the touched body's velocity minus the
// receiver's, at the contact, taken before the solver of the step in which it was measured.
struct Collision2D {
  Ref<Collider2D> collider;
  Ref<Collider2D> otherCollider;
  Ref<Rigidbody2D> rigidbody;
  Ref<Rigidbody2D> otherRigidbody;
  Vector2 relativeVelocity;
  bool enabled = true;
  std::vector<ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // The touched rigidbody's object, or the touched collider's when it has no body.
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
