/*
 * Drives Box2D from two world hooks: a fixed-step hook that runs Step and a render hook that runs
 * Interpolate. Step lets colliders, bodies and effectors prepare, advances Box2D, has the bodies
 * write their poses back and then dispatches the collected contacts. The registration lists hold
 * plain pointers that this class does not own, so a component must be removed before it dies.
 * Joint and collider requests wait in pending lists of Ref until the next step.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/PointEffector2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

PhysicsWorld2D::PhysicsWorld2D(World& world) {
  layers_.LoadAsset();
  MakeBox2dWorld(kDefaultGravity);
  world.AddHook(World::Phase::FixedStep, kStepHookOrder, [this] { Step(Time::fixedDeltaTime); });
  world.AddHook(World::Phase::Render, kInterpolateHookOrder, [this] { Interpolate(); });
}

// Defined here, where b2World is a complete type, as the unique_ptr needs. Members die in reverse
// order of declaration, so the Box2D world goes before the filter and listeners it points to.
PhysicsWorld2D::~PhysicsWorld2D() = default;

// Assigning box2d_ destroys the previous world and everything in it, so pointers to its bodies,
// ground_ included, are stale until replaced. A new world knows no filter or listeners, hence they
// are set again here.
void PhysicsWorld2D::MakeBox2dWorld(Vector2 gravity) {
  box2d_ = std::make_unique<b2World>(ToB2(gravity));
  box2d_->SetContactFilter(&filter_);
  box2d_->SetContactListener(&contacts_);
  box2d_->SetDestructionListener(&relay_);
  b2BodyDef groundDef;
  ground_ = box2d_->CreateBody(&groundDef);
}

bool PhysicsWorld2D::StartAfresh() {
  if (!bodies_.empty() || !colliders_.empty()) {
    Log::Error("Physics: cannot start afresh while " + SurvivorsText() +
               " remain; what follows may step differently from a fresh start.");
    return false;
  }
  // The argument is read from the old world before it is replaced, so a gravity set at run time
  // carries over. The step count and serials also continue.
  MakeBox2dWorld(gravity());
  random_.seed(kRandomSeed);
  return true;
}

// Lists up to three distinct object names, bodies first. Two bodies on A and B and one collider on
// A give "2 bodies and 1 collider ('A', 'B')".
std::string PhysicsWorld2D::SurvivorsText() const {
  constexpr size_t kNamed = 3;
  std::vector<std::string> names;
  auto name = [&names](const Component* component) {
    if (names.size() < kNamed &&
        std::find(names.begin(), names.end(), component->gameObject()->name) == names.end())
      names.push_back(component->gameObject()->name);
  };
  for (const Rigidbody2D* body : bodies_) name(body);
  for (const Collider2D* collider : colliders_) name(collider);
  auto count = [](size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string text = count(bodies_.size(), "body", "bodies") + " and " +
                     count(colliders_.size(), "collider", "colliders") + " (";
  for (size_t i = 0; i < names.size(); ++i) text += (i ? ", '" : "'") + names[i] + "'";
  return text + (names.size() == kNamed ? ", ...)" : ")");
}

Vector2 PhysicsWorld2D::gravity() const { return FromB2(box2d_->GetGravity()); }
void PhysicsWorld2D::setGravity(Vector2 gravity) { box2d_->SetGravity(ToB2(gravity)); }

void PhysicsWorld2D::Add(Rigidbody2D* body) { bodies_.push_back(body); }
void PhysicsWorld2D::Remove(Rigidbody2D* body) { std::erase(bodies_, body); }
// Adding a collider that is already listed changes nothing, so it keeps its place in the order and
// is prepared once per step.
void PhysicsWorld2D::Add(Collider2D* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
    colliders_.push_back(collider);
}
void PhysicsWorld2D::Remove(Collider2D* collider) { std::erase(colliders_, collider); }
void PhysicsWorld2D::Add(PointEffector2D* effector) { effectors_.push_back(effector); }
void PhysicsWorld2D::Remove(PointEffector2D* effector) { std::erase(effectors_, effector); }
void PhysicsWorld2D::RequestJointBuild(Joint2D* joint) { pendingJoints_.emplace_back(joint); }
void PhysicsWorld2D::RequestReattach(Collider2D* collider) {
  pendingColliders_.emplace_back(collider);
}

void PhysicsWorld2D::Step(float dt) {
  // With no time to simulate, pending requests stay queued and no contacts are dispatched.
  if (dt <= 0) return;
  PrepareStep(dt);
  contacts_.BeginStep();
  if (measuringBox2D_) {
    const auto start = std::chrono::steady_clock::now();
    box2d_->Step(dt, kVelocityIterations, kPositionIterations);
    box2dSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } else {
    box2d_->Step(dt, kVelocityIterations, kPositionIterations);
  }
  ++stepCount_;
  FinishStep();
  // Comes after FinishStep, so callbacks see Transforms that already hold the new poses.
  contacts_.Dispatch(*box2d_);
}

void PhysicsWorld2D::PrepareStep(float dt) {
  // Swapping empties the member list first, so a request made during Reattach waits for the next
  // step instead of growing the vector being walked.
  std::vector<Ref<Collider2D>> colliders;
  colliders.swap(pendingColliders_);
  for (const Ref<Collider2D>& c : colliders)
    if (c) c->Reattach();
  std::vector<Ref<Joint2D>> joints;
  joints.swap(pendingJoints_);
  // A joint that cannot be built yet is queued again; one whose Ref has become empty is dropped.
  for (const Ref<Joint2D>& j : joints)
    if (j && !j->TryBuild()) pendingJoints_.push_back(j);

  // Indexing with a fresh size check tolerates a list that grows during the calls, where an
  // iterator could be invalidated. Effectors come last because they measure from body poses that
  // PrepareStep has just synced.
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->PrepareStep();
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PrepareStep(dt);
  for (size_t i = 0; i < effectors_.size(); ++i) effectors_[i]->ApplyForces(dt);
}

void PhysicsWorld2D::FinishStep() {
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->FinishStep();
}

void PhysicsWorld2D::Interpolate() {
  if (Time::fixedDeltaTime <= 0) return;
  // With a fixed step of 0.02, a time of 1.03 and a fixed time of 1.02, ahead is 0.01 and alpha
  // 0.5. Alpha stops at 1, but ahead has no upper limit.
  const float ahead = std::max(0.f, Time::time - Time::fixedTime);
  const float alpha = Mathf::Clamp01(ahead / Time::fixedDeltaTime);
  for (Rigidbody2D* body : bodies_)
    if (body->interpolation() != RigidbodyInterpolation2D::None) body->Interpolate(alpha, ahead);
}

}  // namespace engine
