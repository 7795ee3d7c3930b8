/*
 * Ties a Box2D body to a Transform and keeps the two in step. PrepareStep pulls in Transform
 * changes made by code and turns requested moves into velocities; after Box2D has stepped,
 * FinishStep undoes the temporary settings and writes the pose back, and Interpolate may write a
 * smoothed pose for drawing. The last written pose and its stamp are what tell the component's own
 * writes from moves by other code. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/math/Mathf.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Box2D replaces a mass of zero or less with 1, so the authored mass is held just above zero.
constexpr float kMinimumMass = 1e-4f;

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

float TransformAngle(const Transform* t) { return t->eulerAngles().z; }

// Through memcpy: the browser build's library has no std::bit_cast.
uint32_t Bits(float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
// Comparing bits is stricter than ==: 0 and -0 differ, while a NaN matches an identical NaN.
bool SameBits(float a, float b) { return Bits(a) == Bits(b); }
bool SameBits(Quaternion a, Quaternion b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
}  // namespace

void Rigidbody2D::describe(FieldVisitor& v) {
  v.field("bodyType", bodyType_);
  v.field("mass", mass_);
  v.field("useAutoMass", useAutoMass_);
  v.field("drag", drag_);
  v.field("angularDrag", angularDrag_);
  v.field("gravityScale", gravityScale_);
  v.field("freezeRotation", freezeRotation_);
  v.field("interpolation", interpolation_);
  v.field("collisionDetectionMode", collisionDetectionMode_);
  v.field("simulated", simulated_);
}

// The Box2D body outlives a disable, so enabling again just switches it back on, provided it is
// simulated.
void Rigidbody2D::OnEnable() {
  active_ = true;
  if (!body_)
    CreateBody();
  else
    body_->SetEnabled(simulated_);
}

void Rigidbody2D::OnDisable() {
  active_ = false;
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  if (!body_) return;
  b2Body* body = body_;
  // Cleared before DestroyBody, whose contact and destruction callbacks could otherwise reach a
  // body that is being torn down.
  body_ = nullptr;
  physics_->Remove(this);
  physics_->box2d().DestroyBody(body);
}

void Rigidbody2D::CreateBody() {
  physics_ = &world().service<PhysicsWorld2D>();
  Vector3 p = transform()->position();
  float angle = TransformAngle(transform());
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  def.position = {p.x, p.y};
  def.angle = angle * Mathf::Deg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.bullet = collisionDetectionMode_ == CollisionDetectionMode2D::Continuous;
  def.enabled = simulated_;
  // Lets code that gets a b2Body from Box2D find its component again.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = physics_->box2d().CreateBody(&def);
  physics_->Add(this);
  // Recording the Transform's pose as already written keeps the first SyncFromTransform from
  // seeing a move.
  writtenPosition_ = previousPosition_ = p;
  writtenRotation_ = transform()->rotation();
  previousAngle_ = angle;
  writtenStamp_ = transform()->poseStamp();
  RefreshMass();
  // Colliders that were made before this body (and fell back to a static one) move onto it.
  for (Collider2D* collider : gameObject()->GetComponentsInChildren<Collider2D>(true))
    collider->Reattach();
}

// Needed whenever the mass settings or body type change. ResetMassData recomputes from the
// fixtures, and the authored mass then replaces that result unless auto mass is on.
void Rigidbody2D::RefreshMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  if (useAutoMass_) return;
  b2MassData computed;
  body_->GetMassData(&computed);
  b2MassData wanted;
  wanted.mass = std::max(mass_, kMinimumMass);
  wanted.center = computed.center;
  wanted.I = 0;
  // Keep the shape of the inertia the colliders give, scaled to the authored mass.
  if (computed.mass > 0 && computed.I > 0) {
    // Box2D gives inertia about the body origin, so the part due to the centre's offset is
    // removed, the rest scaled by mass and the offset part added back. With mass 2, inertia 5 and
    // a centre 1 away, the centroid part is 3; for an authored mass of 4 the result is 3 * 4 / 2 +
    // 4 * 1 = 10.
    float centerSq = b2Dot(computed.center, computed.center);
    float centroidInertia = computed.I - computed.mass * centerSq;
    wanted.I = centroidInertia * wanted.mass / computed.mass + wanted.mass * centerSq;
  }
  body_->SetMassData(&wanted);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  // SetType makes Box2D recompute the mass from the fixtures, so the authored mass has to be
  // applied again.
  RefreshMass();
}

float Rigidbody2D::mass() const { return useAutoMass_ && body_ ? body_->GetMass() : mass_; }

void Rigidbody2D::setMass(float mass) {
  mass_ = mass;
  RefreshMass();
}

void Rigidbody2D::setUseAutoMass(bool automatic) {
  useAutoMass_ = automatic;
  RefreshMass();
}

void Rigidbody2D::setDrag(float drag) {
  drag_ = drag;
  // During a requested move the body's damping is held at zero; the stored value is applied by
  // FinishStep. setGravityScale follows the same rule.
  if (body_ && !moveRunning_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ && !moveRunning_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setSimulated(bool simulated) {
  simulated_ = simulated;
  // A disabled component keeps its body off; the stored flag takes effect in OnEnable.
  if (body_ && active_) body_->SetEnabled(simulated);
}

Vector2 Rigidbody2D::velocity() const {
  return body_ ? FromB2(body_->GetLinearVelocity()) : Vector2{};
}

void Rigidbody2D::setVelocity(Vector2 velocity) {
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0.f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

// Reads the simulated pose, which can differ from the Transform while an interpolated pose is
// shown.
Vector2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : Vector2(transform()->position());
}

void Rigidbody2D::setPosition(Vector2 position) {
  if (!body_) {
    Vector3 p = transform()->position();
    transform()->setPosition({position.x, position.y, p.z});
    return;
  }
  body_->SetTransform(ToB2(position), body_->GetAngle());
  body_->SetAwake(true);
  WritePose(position, rotation());
  // Moving the previous pose along makes this a jump: interpolation does not draw the body gliding
  // from the old place.
  previousPosition_ = writtenPosition_;
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * Mathf::Rad2Deg : TransformAngle(transform());
}

void Rigidbody2D::setRotation(float degrees) {
  if (!body_) {
    Vector3 e = transform()->eulerAngles();
    transform()->setEulerAngles({e.x, e.y, degrees});
    return;
  }
  body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
  body_->SetAwake(true);
  WritePose(position(), degrees);
  previousAngle_ = writtenAngle();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

// An impulse changes the velocity at once, while a force acts during the next Box2D step. Both
// wake the body.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(position), true);
}

// Just stores the target, so the last call before a step wins. PrepareStep carries it out.
void Rigidbody2D::MovePosition(Vector2 position) {
  hasMovePosition_ = true;
  movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  hasMoveRotation_ = true;
  moveRotation_ = degrees;
}

void Rigidbody2D::Sleep() {
  // Putting a body to sleep also clears its velocities and forces in Box2D.
  if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::PrepareStep(float dt) {
  bool hadMove = hasMovePosition_ || hasMoveRotation_;
  bool movePosition = hasMovePosition_, moveRotation = hasMoveRotation_;
  // Cleared before the early return, so a request made while the body is disabled is dropped
  // rather than carried out later.
  hasMovePosition_ = hasMoveRotation_ = false;
  if (!body_ || !body_->IsEnabled()) return;
  // Must come first, so that the previous pose and any requested move start from where code has
  // put the Transform.
  SyncFromTransform();
  previousPosition_ = FromB2(body_->GetPosition());
  previousAngle_ = body_->GetAngle() * Mathf::Rad2Deg;

  if (!hadMove || dt <= 0) return;
  // A move runs as a velocity for one step, so contacts are handled on the way. The body's own
  // velocities are kept aside for FinishStep to restore.
  moveRunning_ = true;
  savedVelocity_ = FromB2(body_->GetLinearVelocity());
  savedAngularVelocity_ = body_->GetAngularVelocity();
  float currentRadians = body_->GetAngle();
  float targetRadians = currentRadians;
  if (moveRotation) {
    float delta = Mathf::DeltaAngle(currentRadians * Mathf::Rad2Deg, moveRotation_);
    targetRadians = currentRadians + delta * Mathf::Deg2Rad;
    // Turning from 30 to 40 degrees in a step of 0.02 seconds takes 500 degrees per second, set
    // here in radians.
    body_->SetAngularVelocity(delta * Mathf::Deg2Rad / dt);
  }
  if (movePosition) {
    // Box2D moves the centre of mass; aim the centre at where it will sit at the target pose.
    b2Rot targetRot(targetRadians);
    b2Vec2 targetCenter = ToB2(movePosition_) + b2Mul(targetRot, body_->GetLocalCenter());
    // For a centre that must go from x = 1 to x = 1.1 in 0.02 seconds, the velocity is 5 units per
    // second.
    body_->SetLinearVelocity((1.f / dt) * (targetCenter - body_->GetWorldCenter()));
  }
  // Gravity or damping would change the velocity during the step and make the body miss its
  // target.
  body_->SetGravityScale(0);
  body_->SetLinearDamping(0);
  body_->SetAngularDamping(0);
  body_->SetAwake(true);
}

float Rigidbody2D::writtenAngle() const { return writtenRotation_.eulerAngles().z; }

void Rigidbody2D::SyncFromTransform() {
  if (!body_) return;
  const Transform* t = transform();
  const uint64_t stamp = t->poseStamp();
  // An unchanged stamp means nothing has touched the Transform since the last write or check,
  // which spares the pose reads below.
  if (stamp == writtenStamp_) return;
  // Until the Transform changes again this comparison would come out the same.
  writtenStamp_ = stamp;
  Vector2 p = t->position();
  Quaternion rotation = t->rotation();
  float angle = rotation.eulerAngles().z;
  // The limits are about 1e-6 units and 1e-4 degrees. The comparison is with the pose last
  // written, not the body's, so an interpolated pose is not fed back into the simulation.
  if ((p - writtenPosition_).sqrMagnitude() <= 1e-12f &&
      std::fabs(Mathf::DeltaAngle(angle, writtenAngle())) <= 1e-4f)
    return;
  body_->SetTransform(ToB2(p), angle * Mathf::Deg2Rad);
  body_->SetAwake(true);
  // The previous pose jumps too, so interpolation does not sweep across a move made by code.
  writtenPosition_ = previousPosition_ = p;
  writtenRotation_ = rotation;
  previousAngle_ = angle;
}

void Rigidbody2D::FinishStep() {
  if (!body_) return;
  // Done before the enabled check below, so a body disabled during its move still gets its own
  // settings back. Velocity changes from contacts during the move are discarded.
  if (moveRunning_) {
    moveRunning_ = false;
    body_->SetLinearVelocity(ToB2(savedVelocity_));
    body_->SetAngularVelocity(savedAngularVelocity_);
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
  }
  if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
  // A sleeping body has not moved, but with interpolation its Transform may still hold an
  // in-between pose that must be replaced.
  if (body_->IsAwake() || interpolation_ != RigidbodyInterpolation2D::None)
    WritePose(FromB2(body_->GetPosition()), body_->GetAngle() * Mathf::Rad2Deg);
}

// Compares with the inputs of the last write, and trusts the match only if that write was settled
// and the stamp shows no change to the Transform since.
bool Rigidbody2D::RepeatsLastWrite(Vector2 position, float degrees) const {
  return lastWrite_.settled && SameBits(position.x, lastWrite_.position.x) &&
         SameBits(position.y, lastWrite_.position.y) && SameBits(degrees, lastWrite_.degrees) &&
         transform()->poseStamp() == lastWrite_.stamp;
}

// Replaces x, y and the z angle, keeping the Transform's depth and any tilt about x and y. The
// written pose and stamp are then recorded for SyncFromTransform.
void Rigidbody2D::WritePose(Vector2 position, float degrees) {
  // A body at rest but awake: the write would store what the Transform already holds.
  if (RepeatsLastWrite(position, degrees)) return;
  Transform* t = transform();
  // Read together before writing: the world rotation does not depend on the local position.
  Vector3 current;
  Quaternion q;
  t->GetPositionAndRotation(current, q);
  // Without tilt the rotation can be built from the angle alone, with no need to take the
  // quaternion apart into Euler angles.
  const bool turnsAboutZ = q.x == 0 && q.y == 0;
  Quaternion turned;
  if (turnsAboutZ) {
    turned = Quaternion::Euler(0, 0, degrees);
  } else {
    Vector3 e = q.eulerAngles();
    turned = Quaternion::Euler(e.x, e.y, degrees);
  }
  t->SetPositionAndRotation({position.x, position.y, current.z}, turned);
  // Read back what the Transform holds, so rounding is not taken for a move by code.
  Vector3 written;
  t->GetPositionAndRotation(written, writtenRotation_);
  writtenPosition_ = written;
  writtenStamp_ = t->poseStamp();
  const Quaternion& r = writtenRotation_;
  // Settled means that repeating the write would give the same result: the depth came back bit for
  // bit, and the rotation is still free of tilt or, for a tilted object, did not change at all.
  const bool rotationSettled = turnsAboutZ ? r.x == 0 && r.y == 0 : SameBits(r, q);
  lastWrite_ = {position, degrees, writtenStamp_,
                SameBits(written.z, current.z) && rotationSettled};
}

// Changes the Transform but not the body. Interpolate blends the poses before and after the latest
// step, so alpha 0.5 shows the halfway point; Extrapolate carries the current pose forward at its
// present velocity, so 5 units per second over 0.01 seconds adds 0.05.
void Rigidbody2D::Interpolate(float alpha, float extrapolateSeconds) {
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
  Vector2 current = FromB2(body_->GetPosition());
  float currentAngle = body_->GetAngle() * Mathf::Rad2Deg;
  if (interpolation_ == RigidbodyInterpolation2D::Interpolate) {
    WritePose(Vector2::Lerp(previousPosition_, current, alpha),
              previousAngle_ + Mathf::DeltaAngle(previousAngle_, currentAngle) * alpha);
  } else if (interpolation_ == RigidbodyInterpolation2D::Extrapolate) {
    WritePose(current + velocity() * extrapolateSeconds,
              currentAngle + angularVelocity() * extrapolateSeconds);
  }
}

SNIP_REGISTER_COMPONENT(Rigidbody2D);

}  // namespace engine
