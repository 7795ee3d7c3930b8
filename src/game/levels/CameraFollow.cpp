/*
 * Moves its object toward the target's position plus a fixed offset, after the frame's updates.
 * Start records the position that the per-axis strengths are measured from, and LateUpdate and
 * Reposition both go through Follow. Follow works out a goal, takes a step toward it and then, if
 * asked, turns from the new position to face the target.
 */
#include "game/levels/CameraFollow.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace game {

SNIP_REGISTER_COMPONENT(CameraFollow);

namespace {

// Euler angles (x, y; no roll) that turn forward (+z) toward `direction`, within -180..180.
engine::Vector3 LookAngles(engine::Vector3 direction) {
  float length = direction.magnitude();
  // A direction of almost no length has no angle and would divide by zero, so the result is no
  // rotation.
  if (length < 1e-6f) return {};
  // Negative because a positive turn about x tips forward down: direction (0, 1, 1) gives pitch
  // -45 and yaw 0.
  float pitch = -std::asin(direction.y / length) * engine::Mathf::Rad2Deg;
  float yaw = std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
  return {pitch, yaw, 0};
}

// Maps an angle to its short form, so 350 becomes -10 while 180 stays 180. Scaling by a strength
// then shrinks the turn toward zero from the nearer side.
float Signed(float degrees) {
  float wrapped = engine::Mathf::Repeat(degrees, 360.f);
  return wrapped > 180.f ? wrapped - 360.f : wrapped;
}

}  // namespace

void CameraFollow::describe(engine::FieldVisitor& v) {
  v.field("Target", Target);
  v.field("distance", distance);
  v.field("_FollowX", _FollowX);
  v.field("_FollowY", _FollowY);
  v.field("_FollowZ", _FollowZ);
  v.field("_FollowXStrength", _FollowXStrength);
  v.field("_FollowYStrength", _FollowYStrength);
  v.field("_FollowZStrength", _FollowZStrength);
  v.field("lookAt", lookAt);
  v.field("_LookAtStrength", _LookAtStrength);
  v.field("_FollowSpeed", _FollowSpeed);
  v.field("_StartPosition", _StartPosition);
}

void CameraFollow::Start() { _StartPosition = transform()->position(); }

void CameraFollow::LateUpdate() { Follow(engine::Time::deltaTime); }

void CameraFollow::Recalculate() {
  if (Target) distance = transform()->position() - Target->position();
}

// Uses the current frame's delta time, so a call adds a further step to the one LateUpdate takes.
void CameraFollow::Reposition() { Follow(engine::Time::deltaTime); }

void CameraFollow::Follow(float dt) {
  if (!Target) return;
  engine::Transform* self = transform();
  engine::Vector3 current = self->position();
  engine::Vector3 wanted = Target->position() + distance;
  // The strength blends from the start position, not the current one: start 2, wanted 10 and
  // strength 0.25 give 4. An axis that is not followed keeps its present value.
  auto axis = [](bool follow, float start, float want, float strength, float now) {
    return follow ? start + (want - start) * strength : now;
  };
  engine::Vector3 goal{axis(_FollowX, _StartPosition.x, wanted.x, _FollowXStrength, current.x),
                       axis(_FollowY, _StartPosition.y, wanted.y, _FollowYStrength, current.y),
                       axis(_FollowZ, _StartPosition.z, wanted.z, _FollowZStrength, current.z)};
  engine::Vector3 toGoal = goal - current;
  float gap = toGoal.magnitude();
  // The step is a share of the remaining gap. At 60 frames a second a speed of 6 covers a tenth of
  // it, while a speed of 100 exceeds it.
  float step = gap * _FollowSpeed * dt;
  // A step as long as the gap lands on the goal instead of overshooting, and the tiny-gap test
  // avoids dividing by zero.
  self->setPosition(step >= gap || gap < 1e-7f ? goal : current + toGoal / gap * step);
  if (!lookAt) return;
  engine::Vector3 angles = LookAngles(Target->position() - self->position());
  self->setRotation(engine::Quaternion::Euler(Signed(angles.x) * _LookAtStrength,
                                              Signed(angles.y) * _LookAtStrength,
                                              Signed(angles.z) * _LookAtStrength));
}

}  // namespace game
