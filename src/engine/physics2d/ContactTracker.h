#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics2d/Collision2D.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;
class Component;

// Measures contacts while Box2D steps (when the world is locked and nothing may change) and,
// after the step, turns the set of touching collider pairs into Enter, Stay and Exit callbacks.
class ContactTracker : public b2ContactListener {
 public:
  void BeginStep() { measures_.clear(); }
  void BeginContact(b2Contact* contact) override { measures_.erase(contact); }
  void EndContact(b2Contact* contact) override { measures_.erase(contact); }
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  // Compares the pairs touching now with those of the last step and calls the components.
  void Dispatch(b2World& world);
  // Every collider touching `collider` after the last step (triggers included), in a stable order.
  void ForEachTouching(const Collider2D* collider,
                       const std::function<void(Collider2D* other)>& fn) const;

 private:
  struct Measure {
    bool measured = false;
    b2Vec2 relativeVelocity[b2_maxManifoldPoints] = {b2Vec2(0, 0), b2Vec2(0, 0)};
    float normalImpulse[b2_maxManifoldPoints] = {};
    float tangentImpulse[b2_maxManifoldPoints] = {};
  };
  // A touching pair; `a` has the lower serial, normals point from a to b and velocities are
  // b's minus a's.
  using Key = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Key key;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;
    bool trigger = false;
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> points;
  };
  enum class Phase { Enter, Stay, Exit };
  // The component hook a phase of a pair calls.
  static ContactHook HookOf(Phase phase, bool trigger);

  // Fills `pair` from the first contact of its collider pair; later contacts add their points.
  void AddContact(b2Contact* contact, bool first, Pair& pair);
  void Deliver(Phase phase, const Pair& pair, bool toA);

  std::unordered_map<b2Contact*, Measure> measures_;
  // Sorted by key, this step's and the last step's; kept to reuse their storage.
  std::vector<Pair> touching_;
  std::vector<Pair> previous_;
  std::vector<std::pair<Key, b2Contact*>> found_;
  std::vector<Ref<Component>> receivers_;
  Collision2D collision_;
};

}  // namespace engine
