/*
 * A ball entering the trigger is handed by the entrance to its exit portal, which places it and
 * gives it the turned velocity. The exit, not the entrance, records the ball and the time, because
 * it is the exit's trigger the ball appears next to. Each portal consults only its own record, so
 * the entrance can take the same ball again at once.
 */
#include "game/play/gadgets/Portal.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/play/Ball.h"

namespace game {

SNIP_REGISTER_COMPONENT(Portal);

namespace {
// Turns counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1).
engine::Vector2 Turn(engine::Vector2 v, float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float BallRadius(const Ball& ball) {
  auto* circle = ball.GetComponent<engine::CircleCollider2D>();
  return circle ? circle->radius() : 0.f;
}
}  // namespace

void Portal::describe(engine::FieldVisitor& v) {
  v.field("outPortal", outPortal);
  v.field("exitDistance", exitDistance);
  v.field("particles", particles);
}

void Portal::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->isDestroying()) return;
  engine::Rigidbody2D* body = other->attachedRigidbody();
  Ball* ball = body ? body->GetComponent<Ball>() : nullptr;
  if (ball && !ball->IsAttached()) Teleport(*ball);
}

// The age decides, not mere presence in the list, as old entries stay until the ball is destroyed.
// At exactly MIN_PORTAL_TIME the ball is accepted again.
bool Portal::IsLeaving(const Ball& ball) const {
  return std::any_of(leavingBalls.begin(), leavingBalls.end(), [&](const auto& entry) {
    return entry.first.get() == &ball && engine::Time::time - entry.second < MIN_PORTAL_TIME;
  });
}

bool Portal::Teleport(Ball& ball) {
  Portal* exit = outPortal;
  engine::Rigidbody2D* body = ball.rb;
  if (!exit || exit == this || !body || IsLeaving(ball)) return false;
  // Only the direction changes and the speed is kept: from a portal at 0 degrees to one at 90, a
  // velocity of (3, 0) leaves as (0, 3).
  const float turn = exit->transform()->eulerAngles().z - transform()->eulerAngles().z;
  exit->Receive(ball, Turn(body->velocity(), turn), body->angularVelocity());
  Burst();
  return true;
}

void Portal::Receive(Ball& ball, engine::Vector2 velocity, float angularVelocity) {
  // Entries of destroyed balls are dropped here, and a ball already listed gets a new time instead
  // of a second entry, so the list holds each living ball once.
  std::erase_if(leavingBalls, [](const auto& entry) { return !entry.first; });
  auto same = [&](const auto& entry) { return entry.first.get() == &ball; };
  if (auto found = std::find_if(leavingBalls.begin(), leavingBalls.end(), same);
      found != leavingBalls.end())
    found->second = engine::Time::time;
  else
    leavingBalls.emplace_back(&ball, engine::Time::time);

  // Out along the new direction of travel, clear of the ring; a ball barely moving drops out
  // below.
  const float speed = velocity.magnitude();
  // The speed limit also keeps the division away from zero.
  const engine::Vector2 direction =
      speed > 0.01f ? velocity / speed : Turn({0, -1}, transform()->eulerAngles().z);
  const engine::Vector3 centre = transform()->position();
  // With the default exitDistance, a ball of radius 0.2 comes out 0.45 + 0.2 + 0.05 = 0.7 from the
  // centre.
  const engine::Vector2 at =
      engine::Vector2(centre.x, centre.y) + direction * (exitDistance + BallRadius(ball) + EXIT_MARGIN);
  engine::Rigidbody2D* body = ball.rb;
  body->setPosition(at);
  body->setVelocity(velocity);
  body->setAngularVelocity(angularVelocity);
  Burst();
}

void Portal::Burst() {
  if (particles) particles->Play();
}

}  // namespace game
