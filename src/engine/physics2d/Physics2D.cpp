/*
 * Answers circle casts and overlap tests on a physics world. The forms without a world argument
 * find it through Current and fall back to an empty or default result when there is none. Both
 * queries gather the fixtures whose boxes meet a search box, test the exact shapes of those in the
 * layer mask, and keep one result per collider in a map ordered by serial, so the order of the
 * results does not depend on the broad phase.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// An "endless" cast still needs a finite box to search.
constexpr float kUnboundedCastDistance = 1e4f;

bool InMask(const Collider2D* collider, int32_t layerMask) {
  // Each layer is one bit: mask 5 accepts layers 0 and 2, and -1 accepts all 32.
  return (static_cast<uint32_t>(layerMask) >> collider->gameObject()->layer()) & 1u;
}

// The fixtures whose boxes meet `box`, each once, in the broad phase's (repeatable) order.
std::vector<b2Fixture*> FixturesIn(b2World& world, const b2AABB& box) {
  struct Collector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    std::unordered_set<b2Fixture*> seen;
    bool ReportFixture(b2Fixture* fixture) override {
      // A fixture whose shape has several children has a box for each and can be reported once per
      // child.
      if (seen.insert(fixture).second) found.push_back(fixture);
      return true;
    }
  } collector;
  world.QueryAABB(&collector, box);
  return collector.found;
}
}  // namespace

PhysicsWorld2D* Physics2D::Current() {
  World* world = World::current();
  if (!world) {
    Log::Error("Physics2D: there is no world to query.");
    return nullptr;
  }
  return &world->service<PhysicsWorld2D>();
}

bool Physics2D::StartAfresh() {
  PhysicsWorld2D* physics = Current();
  return physics && physics->StartAfresh();
}

std::mt19937& Physics2D::random() {
  // Callers need a reference even without a world; this generator is shared by all such calls.
  static std::mt19937 unused;
  PhysicsWorld2D* physics = Current();
  return physics ? physics->random() : unused;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int32_t layerMask) {
  PhysicsWorld2D* physics = Current();
  if (!physics) return {};
  return CircleCastAll(*physics, origin, radius, direction, distance, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius,
                                                     int32_t layerMask) {
  PhysicsWorld2D* physics = Current();
  if (!physics) return {};
  return OverlapCircleAll(*physics, point, radius, layerMask);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(PhysicsWorld2D& physics, Vector2 origin,
                                                   float radius, Vector2 direction, float distance,
                                                   int32_t layerMask) {
  const Vector2 dir = direction.normalized();
  // A negative distance becomes 0, while an infinite or NaN one becomes the finite limit.
  float reach = std::isfinite(distance) ? std::max(distance, 0.f) : kUnboundedCastDistance;
  // Without a direction there is no path, so only the overlap test at the origin remains.
  if (dir == Vector2{}) reach = 0;
  const Vector2 end = origin + dir * reach;
  b2AABB box;
  // The box covers the circle at both ends of the path: radius 1 cast from (0, 0) along x for 5
  // gives (-1, -1) to (6, 1).
  box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
  box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};

  b2CircleShape circle;
  circle.m_radius = radius;
  const b2Transform start(ToB2(origin), b2Rot(0));
  std::map<uint64_t, RaycastHit2D> nearest;  // per collider, by serial
  for (b2Fixture* fixture : FixturesIn(physics.box2d(), box)) {
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (!collider || !InMask(collider, layerMask)) continue;
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& at = fixture->GetBody()->GetTransform();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      RaycastHit2D hit;
      // A shape already touching the circle at the start needs no cast; the hit takes the origin
      // as its point and faces back along the cast.
      if (b2TestOverlap(shape, child, &circle, 0, at, start)) {
        hit.point = origin;
        hit.normal = -dir;
        hit.centroid = origin;
      } else {
        if (reach <= 0) continue;
        b2ShapeCastInput input;
        // The standing shape is proxy A and the moving circle proxy B, so the normal points from
        // the shape toward the circle.
        input.proxyA.Set(shape, child);
        input.proxyB.Set(&circle, 0);
        input.transformA = at;
        input.transformB = start;
        input.translationB = ToB2(dir * reach);
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) continue;
        // `lambda` is the part of the path covered before the hit: 0.25 of a reach of 8 is a
        // distance of 2. The centroid below is the circle's centre there, while the point lies at
        // the contact.
        hit.distance = output.lambda * reach;
        hit.fraction = output.lambda;
        hit.point = FromB2(output.point);
        hit.normal = FromB2(output.normal);
        hit.centroid = origin + dir * hit.distance;
      }
      hit.collider = collider;
      hit.rigidbody = collider->attachedRigidbody();
      auto [it, inserted] = nearest.emplace(collider->serial(), hit);
      // A collider may have several fixtures or children; only its nearest hit is kept.
      if (!inserted && hit.distance < it->second.distance) it->second = hit;
    }
  }
  std::vector<RaycastHit2D> hits;
  hits.reserve(nearest.size());
  for (auto& [serial, hit] : nearest) hits.push_back(hit);
  // The hits arrive in serial order, and the stable sort keeps that order among equal distances.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return hits;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(PhysicsWorld2D& physics, Vector2 point,
                                                     float radius, int32_t layerMask) {
  b2AABB box;
  box.lowerBound = {point.x - radius, point.y - radius};
  box.upperBound = {point.x + radius, point.y + radius};
  b2CircleShape circle;
  circle.m_radius = radius;
  const b2Transform at(ToB2(point), b2Rot(0));
  std::map<uint64_t, Collider2D*> found;
  for (b2Fixture* fixture : FixturesIn(physics.box2d(), box)) {
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    // A collider already found through another fixture needs no second test.
    if (!collider || !InMask(collider, layerMask) || found.count(collider->serial())) continue;
    const b2Shape* shape = fixture->GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child)
      if (b2TestOverlap(shape, child, &circle, 0, fixture->GetBody()->GetTransform(), at)) {
        found[collider->serial()] = collider;
        // One touching child is enough to count the collider.
        break;
      }
  }
  std::vector<Collider2D*> out;
  out.reserve(found.size());
  // The map yields the colliders by serial, so the result is not sorted by distance.
  for (auto& [serial, collider] : found) out.push_back(collider);
  return out;
}

Vector2 Physics2D::gravity() {
  PhysicsWorld2D* physics = Current();
  // Without a world the default is reported, and setGravity has no effect.
  return physics ? physics->gravity() : PhysicsWorld2D::kDefaultGravity;
}

void Physics2D::setGravity(Vector2 gravity) {
  if (PhysicsWorld2D* physics = Current()) physics->setGravity(gravity);
}

}  // namespace engine
