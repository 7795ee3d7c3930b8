#include "engine/physics2d/ContactTracker.h"

#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The components that hear about a collider's contacts: its own object's and, when the body
// sits higher up, the body's object's.
std::vector<Ref<Component>> Receivers(Collider2D* collider, Rigidbody2D* body) {
  std::vector<Ref<Component>> out;
  auto add = [&out](GameObject* object) {
    for (const auto& c : object->components())
      if (c.get() != object->transform() && !c->isDestroying()) out.emplace_back(c.get());
  };
  add(collider->gameObject());
  if (body && body->gameObject() != collider->gameObject()) add(body->gameObject());
  return out;
}
}  // namespace

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
  Measure& m = measures_[contact];
  if (m.measured) return;  // keep the velocity from before the first solve of this step
  m.measured = true;
  b2WorldManifold world;
  contact->GetWorldManifold(&world);
  b2Body* a = contact->GetFixtureA()->GetBody();
  b2Body* b = contact->GetFixtureB()->GetBody();
  for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
    m.relativeVelocity[i] = b->GetLinearVelocityFromWorldPoint(world.points[i]) -
                            a->GetLinearVelocityFromWorldPoint(world.points[i]);
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  Measure& m = measures_[contact];
  for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
    m.normalImpulse[i] += impulse->normalImpulses[i];
    m.tangentImpulse[i] += impulse->tangentImpulses[i];
  }
}

void ContactTracker::AddContact(b2Contact* contact, std::map<Key, Pair>& pairs) {
  Collider2D* first = ColliderOf(contact->GetFixtureA());
  Collider2D* second = ColliderOf(contact->GetFixtureB());
  if (!first || !second) return;
  bool flipped = second->serial() < first->serial();
  Collider2D* a = flipped ? second : first;
  Collider2D* b = flipped ? first : second;
  Pair& pair = pairs[{a->serial(), b->serial()}];
  if (!pair.a) {
    pair.a = a;
    pair.b = b;
    pair.bodyA = a->attachedRigidbody();
    pair.bodyB = b->attachedRigidbody();
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  }
  if (pair.trigger) return;

  b2WorldManifold world;
  contact->GetWorldManifold(&world);
  const float sign = flipped ? -1.f : 1.f;
  auto found = measures_.find(contact);
  const Measure* m = found == measures_.end() ? nullptr : &found->second;
  for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
    ContactPoint2D point;
    point.point = FromB2(world.points[i]);
    point.normal = FromB2(world.normal) * sign;
    point.separation = world.separations[i];
    if (m) {
      point.relativeVelocity = FromB2(m->relativeVelocity[i]) * sign;
      point.normalImpulse = m->normalImpulse[i];
      point.tangentImpulse = m->tangentImpulse[i] * sign;
    }
    if (pair.points.empty()) pair.relativeVelocity = point.relativeVelocity;
    pair.points.push_back(point);
  }
}

void ContactTracker::Dispatch(b2World& world) {
  std::map<Key, Pair> current;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
    if (c->IsTouching() && c->IsEnabled()) AddContact(c, current);

  std::vector<std::pair<Phase, const Pair*>> events;
  events.reserve(current.size());
  for (const auto& [key, pair] : current)
    events.emplace_back(touching_.count(key) ? Phase::Stay : Phase::Enter, &pair);
  std::map<Key, Pair> previous;
  previous.swap(touching_);
  for (auto& [key, pair] : previous)
    if (!current.count(key)) {
      pair.points.clear();
      events.emplace_back(Phase::Exit, &pair);
    }
  touching_ = std::move(current);

  // Callbacks may destroy anything; the pairs hold references that notice.
  std::vector<Pair> held;
  held.reserve(events.size());
  for (const auto& [phase, pair] : events) held.push_back(*pair);
  for (size_t i = 0; i < events.size(); ++i) {
    Deliver(events[i].first, held[i], true);
    Deliver(events[i].first, held[i], false);
  }
}

void ContactTracker::Deliver(Phase phase, const Pair& pair, bool toA) {
  Collider2D* own = toA ? pair.a.get() : pair.b.get();
  if (!own) return;
  Collider2D* other = toA ? pair.b.get() : pair.a.get();
  Rigidbody2D* ownBody = toA ? pair.bodyA.get() : pair.bodyB.get();
  std::vector<Ref<Component>> receivers = Receivers(own, ownBody);
  if (pair.trigger) {
    for (const Ref<Component>& r : receivers) {
      Component* c = r.get();
      if (!c) continue;
      if (phase == Phase::Enter)
        c->OnTriggerEnter2D(other);
      else if (phase == Phase::Stay)
        c->OnTriggerStay2D(other);
      else
        c->OnTriggerExit2D(other);
    }
    return;
  }
  // Seen from the receiver: the normal points from the other collider toward it.
  const float sign = toA ? -1.f : 1.f;
  Collision2D collision;
  collision.collider = pair.b;
  collision.otherCollider = pair.a;
  collision.rigidbody = pair.bodyB;
  collision.otherRigidbody = pair.bodyA;
  if (!toA) {
    std::swap(collision.collider, collision.otherCollider);
    std::swap(collision.rigidbody, collision.otherRigidbody);
  }
  collision.relativeVelocity = pair.relativeVelocity * -sign;
  for (const ContactPoint2D& p : pair.points) {
    ContactPoint2D seen = p;
    seen.normal = p.normal * sign;
    seen.relativeVelocity = p.relativeVelocity * -sign;
    seen.tangentImpulse = p.tangentImpulse * -sign;
    seen.collider = collision.collider;
    seen.otherCollider = collision.otherCollider;
    seen.rigidbody = collision.rigidbody;
    seen.otherRigidbody = collision.otherRigidbody;
    collision.contacts.push_back(seen);
  }
  for (const Ref<Component>& r : receivers) {
    Component* c = r.get();
    if (!c) continue;
    if (phase == Phase::Enter)
      c->OnCollisionEnter2D(collision);
    else if (phase == Phase::Stay)
      c->OnCollisionStay2D(collision);
    else
      c->OnCollisionExit2D(collision);
  }
}

void ContactTracker::ForEachTouching(const Collider2D* collider,
                                     const std::function<void(Collider2D* other)>& fn) const {
  const uint64_t serial = collider->serial();
  for (const auto& [key, pair] : touching_) {
    if (key.first == serial) {
      if (Collider2D* other = pair.b.get()) fn(other);
    } else if (key.second == serial) {
      if (Collider2D* other = pair.a.get()) fn(other);
    }
  }
}

}  // namespace engine
