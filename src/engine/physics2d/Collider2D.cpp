/*
 * Keeps a collider's Box2D fixtures on the right body for as long as the component is enabled.
 * Enabling registers with the physics world and creates fixtures, either on the Rigidbody2D found
 * at or above this object or on a static body owned here. The derived class supplies the shapes,
 * already converted to body space. Shape changes destroy and recreate the fixtures, while material
 * changes edit them in place. The carrier pointer is set exactly while fixtures exist.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

ColliderPlacement::ColliderPlacement(const Transform& collider, Vector2 bodyPosition,
                                     float bodyRadians, Vector2 offset)
    : collider_(collider),
      bodyPosition_(bodyPosition),
      cos_(std::cos(bodyRadians)),
      sin_(std::sin(bodyRadians)),
      offset_(offset) {
  Vector3 scale = collider.lossyScale();
  radiusScale_ = std::max(std::fabs(scale.x), std::fabs(scale.y));
}

b2Vec2 ColliderPlacement::ToBody(Vector2 local) const {
  // The world offset from the body is turned back by the body's angle. For a body at (1, 0) turned
  // 90 degrees, world point (1, 2) gives d = (0, 2) and the result (2, 0).
  Vector2 d = Vector2(collider_.TransformPoint(Vector3(local + offset_))) - bodyPosition_;
  return {cos_ * d.x + sin_ * d.y, -sin_ * d.x + cos_ * d.y};
}

float ColliderPlacement::ScaleRadius(float radius) const { return radius * radiusScale_; }

void Collider2D::describe(FieldVisitor& v) {
  v.field("offset", offset_);
  v.field("isTrigger", isTrigger_);
  v.field("friction", friction_);
  v.field("bounciness", bounciness_);
  v.field("density", density_);
  v.field("usedByEffector", usedByEffector_);
}

void Collider2D::OnEnable() {
  active_ = true;
  physics_ = &world().service<PhysicsWorld2D>();
  // Given once and kept through disabling, so re-enabling doesn't change this collider's place in
  // the order.
  if (serial_ == 0) serial_ = physics_->NextSerial();
  physics_->Add(this);
  CreateFixtures();
}

void Collider2D::OnDisable() {
  active_ = false;
  DestroyFixtures();
  DestroyOwnBody();
  if (physics_) physics_->Remove(this);
}

void Collider2D::OnDestroy() {
  DestroyFixtures();
  DestroyOwnBody();
}

void Collider2D::CreateFixtures() {
  if (!active_ || !fixtures_.empty()) return;
  Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
  attached_ = rb;
  b2Body* body = nullptr;
  if (rb) {
    // The Rigidbody2D takes over, so a static body left from before must not stay behind.
    DestroyOwnBody();
    body = rb->existingBody();
    if (!body) return;  // the body's own OnEnable attaches us
    rb->SyncFromTransform();
  } else {
    if (!ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      ownBodyPosition_ = transform()->position();
      ownBodyAngle_ = transform()->eulerAngles().z;
      ownBodyStamp_ = transform()->poseStamp();
      def.position = ToB2(ownBodyPosition_);
      def.angle = ownBodyAngle_ * Mathf::Deg2Rad;
      ownBody_ = physics_->box2d().CreateBody(&def);
    }
    // Does nothing for a body just created, whose stamp matches, but moves one kept from an
    // earlier build before the placement reads its pose.
    SyncOwnBody();
    body = ownBody_;
  }
  ColliderPlacement placement(*transform(), FromB2(body->GetPosition()), body->GetAngle(), offset_);
  std::vector<std::unique_ptr<b2Shape>> shapes;
  BuildShapes(placement, shapes);
  for (const auto& shape : shapes) {
    b2FixtureDef def;
    def.shape = shape.get();
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body->CreateFixture(&def));
  }
  carrier_ = fixtures_.empty() ? nullptr : body;
  filteredLayer_ = gameObject()->layer();
  if (rb) rb->RefreshMass();
}

void Collider2D::DestroyFixtures() {
  if (fixtures_.empty()) return;
  std::vector<b2Fixture*> fixtures;
  // The member list is emptied first, so contact callbacks that Box2D fires during destruction
  // find no dying fixtures in it.
  fixtures.swap(fixtures_);
  for (b2Fixture* f : fixtures) carrier_->DestroyFixture(f);
  carrier_ = nullptr;
  if (Rigidbody2D* rb = attached_.get()) rb->RefreshMass();
}

void Collider2D::DestroyOwnBody() {
  if (!ownBody_) return;
  b2Body* body = ownBody_;
  ownBody_ = nullptr;
  physics_->box2d().DestroyBody(body);
}

void Collider2D::Rebuild() {
  if (!active_) return;
  DestroyFixtures();
  CreateFixtures();
}

void Collider2D::Reattach() {
  if (!active_) return;
  Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
  b2Body* wanted = rb ? rb->existingBody() : ownBody_;
  // Already on the right body, so contacts survive. With neither a Rigidbody2D nor an own body,
  // wanted is null and the build below creates one.
  if (!fixtures_.empty() && wanted && wanted == carrier_) return;
  DestroyFixtures();
  CreateFixtures();
}

void Collider2D::ForgetFixture(b2Fixture* fixture) {
  std::erase(fixtures_, fixture);
  if (!fixtures_.empty()) return;
  carrier_ = nullptr;
  // Deferred to the physics world because the old body is still being torn down during this call.
  if (active_ && physics_) physics_->RequestReattach(this);
}

void Collider2D::SyncOwnBody() {
  if (!ownBody_) return;
  const uint64_t stamp = transform()->poseStamp();
  if (stamp == ownBodyStamp_) return;
  ownBodyStamp_ = stamp;
  Vector2 p = transform()->position();
  float angle = transform()->eulerAngles().z;
  // Tolerances are a millionth of a unit and 0.0001 degrees. The stored pose stays as it was on
  // this return, so tiny moves add up until they count.
  if ((p - ownBodyPosition_).sqrMagnitude() <= 1e-12f &&
      std::fabs(Mathf::DeltaAngle(angle, ownBodyAngle_)) <= 1e-4f)
    return;
  ownBodyPosition_ = p;
  ownBodyAngle_ = angle;
  ownBody_->SetTransform(ToB2(p), angle * Mathf::Deg2Rad);
}

void Collider2D::PrepareStep() {
  SyncOwnBody();
  if (filteredLayer_ != gameObject()->layer()) {
    filteredLayer_ = gameObject()->layer();
    // Box2D keeps its earlier filtering decisions for existing contacts until a fixture is
    // refiltered.
    for (b2Fixture* f : fixtures_) f->Refilter();
  }
}

void Collider2D::UpdateMaterial() {
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(friction_);
    f->SetRestitution(bounciness_);
    f->SetSensor(isTrigger_);
    f->SetDensity(density_);
  }
  // In Box2D, setting a fixture's density leaves the body's mass unchanged until it is recomputed.
  if (Rigidbody2D* rb = attached_.get(); rb && !fixtures_.empty()) rb->RefreshMass();
}

void Collider2D::setOffset(Vector2 offset) {
  offset_ = offset;
  Rebuild();
}

void Collider2D::setIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  UpdateMaterial();
}

Vector2 Collider2D::boundsCenter() const {
  if (fixtures_.empty()) return transform()->position();
  b2AABB box;
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB part;
      shape->ComputeAABB(&part, f->GetBody()->GetTransform(), child);
      // The first part replaces the zero box; combining would pull in the origin, giving a part
      // spanning 4..6 a centre of 3 instead of 5.
      if (first)
        box = part;
      else
        box.Combine(part);
      first = false;
    }
  }
  return FromB2(box.GetCenter());
}

}  // namespace engine
