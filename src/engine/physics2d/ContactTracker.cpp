/*
 * While Box2D steps, the listener hooks only record numbers per contact: the relative velocity at
 * each point and the summed impulses. Dispatch then walks the world's contact list, groups the
 * contacts by collider pair and merges that sorted list with the last step's to choose a phase for
 * each pair. Deliver turns a pair into the view from one side and calls that side's components.
 * Measures are keyed by contact pointer, so BeginStep has to clear them before a step and Dispatch
 * has to read them before the next one.
 */
#include "engine/physics2d/ContactTracker.h"

#include <algorithm>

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
// sits higher up, the body's object's; only those whose type has the hooks.
void CollectReceivers(Collider2D* collider, Rigidbody2D* body, ContactHook hooks,
                      std::vector<Ref<Component>>& out) {
  // The tracker passes the same vector for each delivery, so receivers left from the last one must
  // go first.
  out.clear();
  auto add = [&out, hooks](GameObject* object) {
    for (const auto& c : object->components())
      if ((c->contactHooks() & hooks) && c.get() != object->transform() && !c->isDestroying())
        out.emplace_back(c.get());
  };
  add(collider->gameObject());
  // Without the comparison, an object holding both the collider and the body would hear each
  // contact twice.
  if (body && body->gameObject() != collider->gameObject()) add(body->gameObject());
}
}  // namespace

ContactHook ContactTracker::HookOf(Phase phase, bool trigger) {
  switch (phase) {
    case Phase::Enter:
      return trigger ? kTriggerEnterHook : kCollisionEnterHook;
    case Phase::Stay:
      return trigger ? kTriggerStayHook : kCollisionStayHook;
    case Phase::Exit:
      break;
  }
  return trigger ? kTriggerExitHook : kCollisionExitHook;
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
  Measure& m = measures_[contact];
  if (m.measured) return;  // keep the velocity from before the first solve of this step
  m.measured = true;
  b2WorldManifold world;
  contact->GetWorldManifold(&world);
  b2Body* a = contact->GetFixtureA()->GetBody();
  b2Body* b = contact->GetFixtureB()->GetBody();
  // Velocities are taken as B minus A in Box2D's fixture order; AddContact turns them into the
  // pair's order.
  for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
    m.relativeVelocity[i] = b->GetLinearVelocityFromWorldPoint(world.points[i]) -
                            a->GetLinearVelocityFromWorldPoint(world.points[i]);
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  Measure& m = measures_[contact];
  for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
    // Box2D can solve a contact more than once in a step, in its time-of-impact sub-steps, so the
    // impulses are summed rather than overwritten.
    m.normalImpulse[i] += impulse->normalImpulses[i];
    m.tangentImpulse[i] += impulse->tangentImpulses[i];
  }
}

// The caller must have set `pair.a` already, because the direction of every value here is judged
// against it.
void ContactTracker::AddContact(b2Contact* contact, bool first, Pair& pair) {
  Collider2D* a = pair.a.get();
  // Box2D's fixture order has nothing to do with serials. If fixture A's collider has serial 7 and
  // fixture B's has 3, `pair.a` is the collider with 3, so the contact is flipped and its normal
  // and velocity change sign.
  const bool flipped = ColliderOf(contact->GetFixtureA()) != a;
  if (first) {
    Collider2D* b = ColliderOf(flipped ? contact->GetFixtureA() : contact->GetFixtureB());
    pair.b = b;
    pair.bodyA = a->attachedRigidbody();
    pair.bodyB = b->attachedRigidbody();
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // The slot may still hold a pair from an earlier step, so its velocity and points are reset
    // before new ones are added.
    pair.relativeVelocity = {};
    pair.points.clear();
  }
  // Box2D computes no contact points for sensors, so a trigger pair is complete here.
  if (pair.trigger) return;

  b2WorldManifold world;
  contact->GetWorldManifold(&world);
  const float sign = flipped ? -1.f : 1.f;
  auto found = measures_.find(contact);
  // A contact that Box2D did not update this step has no measure; its points are still reported
  // with their geometry.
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
    // The pair's own velocity is that of its first point.
    if (pair.points.empty()) pair.relativeVelocity = point.relativeVelocity;
    pair.points.push_back(point);
  }
}

void ContactTracker::Dispatch(b2World& world) {
  found_.clear();
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    Collider2D* first = ColliderOf(c->GetFixtureA());
    Collider2D* second = ColliderOf(c->GetFixtureB());
    if (!first || !second) continue;
    const uint64_t x = first->serial(), y = second->serial();
    // Putting the lower serial first gives both fixture orders the same key: serials 7 and 3 make
    // {3, 7} either way.
    found_.push_back({x < y ? Key{x, y} : Key{y, x}, c});
  }
  // A pair's contacts keep the order of the world's list.
  std::stable_sort(found_.begin(), found_.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });

  // The last step's pairs become `previous_`, and the older list is overwritten slot by slot
  // below, reusing its vectors.
  previous_.swap(touching_);
  size_t count = 0;
  for (size_t i = 0; i < found_.size(); ++i) {
    // Equal keys are adjacent after the sort, so a change of key starts a new pair: {3, 7}, {3,
    // 7}, {3, 9} makes two pairs, the first with two contacts.
    const bool first = i == 0 || found_[i].first != found_[i - 1].first;
    if (first) {
      if (count == touching_.size()) touching_.emplace_back();
      Pair& pair = touching_[count++];
      pair.key = found_[i].first;
      Collider2D* a = ColliderOf(found_[i].second->GetFixtureA());
      Collider2D* b = ColliderOf(found_[i].second->GetFixtureB());
      pair.a = b->serial() < a->serial() ? b : a;
    }
    AddContact(found_[i].second, first, touching_[count - 1]);
  }
  // Drops leftover slots from the older list. From here on the raw contact pointers in `found_`
  // are not used again, which matters because a callback may destroy their bodies.
  touching_.resize(count);

  // Callbacks may destroy anything; the pairs hold references that notice. Neither list
  // changes until the next step.
  size_t old = 0;
  for (const Pair& pair : touching_) {
    while (old < previous_.size() && previous_[old].key < pair.key) ++old;
    // Both lists are sorted, so one forward pass matches them. With {1, 2}, {3, 4} before and {1,
    // 2}, {3, 5} now, {1, 2} stays, {3, 5} enters, and the second loop reports the exit of {3, 4}.
    const bool stays = old < previous_.size() && previous_[old].key == pair.key;
    const Phase phase = stays ? Phase::Stay : Phase::Enter;
    Deliver(phase, pair, true);
    Deliver(phase, pair, false);
  }
  size_t now = 0;
  for (Pair& pair : previous_) {
    while (now < touching_.size() && touching_[now].key < pair.key) ++now;
    if (now < touching_.size() && touching_[now].key == pair.key) continue;
    // A pair that parted has no contact points left to report; its relative velocity is still that
    // of the last step it touched.
    pair.points.clear();
    Deliver(Phase::Exit, pair, true);
    Deliver(Phase::Exit, pair, false);
  }
}

// A side whose collider is gone is not told anything. The other collider may be gone as well and
// is then passed on as null.
void ContactTracker::Deliver(Phase phase, const Pair& pair, bool toA) {
  Collider2D* own = toA ? pair.a.get() : pair.b.get();
  if (!own) return;
  Collider2D* other = toA ? pair.b.get() : pair.a.get();
  Rigidbody2D* ownBody = toA ? pair.bodyA.get() : pair.bodyB.get();
  CollectReceivers(own, ownBody, HookOf(phase, pair.trigger), receivers_);
  if (receivers_.empty()) return;
  if (pair.trigger) {
    // The receivers were gathered before the first call, and any call may destroy a later one, so
    // each reference is checked again just before use.
    for (const Ref<Component>& r : receivers_) {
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
  // One object serves all deliveries to keep its storage, so every field has to be set anew here.
  Collision2D& collision = collision_;
  collision.contacts.clear();
  collision.collider = pair.b;
  collision.otherCollider = pair.a;
  collision.rigidbody = pair.bodyB;
  collision.otherRigidbody = pair.bodyA;
  if (!toA) {
    std::swap(collision.collider, collision.otherCollider);
    std::swap(collision.rigidbody, collision.otherRigidbody);
  }
  // Each side gets the other's velocity minus its own. If a rests and b moves at (-5, 0), a's
  // components see (-5, 0) and b's see (5, 0).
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
  for (const Ref<Component>& r : receivers_) {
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
  // Goes through the list of the last Dispatch, which holds still during callbacks, and skips
  // partners destroyed since.
  const uint64_t serial = collider->serial();
  for (const Pair& pair : touching_) {
    if (pair.key.first == serial) {
      if (Collider2D* other = pair.b.get()) fn(other);
    } else if (pair.key.second == serial) {
      if (Collider2D* other = pair.a.get()) fn(other);
    }
  }
}

}  // namespace engine
