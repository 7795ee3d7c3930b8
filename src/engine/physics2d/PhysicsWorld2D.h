#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics2d/ContactTracker.h"
#include "engine/physics2d/DestructionRelay.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/physics2d/LayerContactFilter.h"
#include "engine/scene/Ref.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Joint2D;
class PointEffector2D;
class Rigidbody2D;
class World;

// The Box2D world of one scene world, as a world service. Each fixed step it syncs moved
// Transforms into the bodies, applies moves and effectors, steps Box2D with
// Time::fixedDeltaTime, writes the bodies back to their Transforms and then sends the contact
// and trigger callbacks. The same inputs give the same steps: everything is visited in
// creation order.
class PhysicsWorld2D {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // After the fixed-step tweens, which move kinematic bodies first.
  static constexpr int kStepHookOrder = 100;
  // Render-phase hook order: interpolated poses are written just before the world is drawn.
  static constexpr int kInterpolateHookOrder = -10;
  static constexpr Vector2 kDefaultGravity = {0, -9.81f};

  explicit PhysicsWorld2D(World& world);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  void Step(float dt);
  int stepCount() const { return stepCount_; }
  // With no body or collider left, replaces the Box2D world with a new one and reseeds the
  // effector random source: Box2D orders contacts by the ids and tree its earlier bodies left
  // behind, so the same bodies made afresh would otherwise step differently. False (nothing
  // changed, an error logged with what remains) while any body or collider remains.
  bool StartAfresh();
  // Benchmarks weigh the engine's work around Box2D against Box2D's own: while measuring, the
  // seconds spent inside Box2D's steps (its contact callbacks included) add up here.
  void setMeasuringBox2D(bool measuring) { measuringBox2D_ = measuring; }
  double box2dSeconds() const { return box2dSeconds_; }

  Vector2 gravity() const;
  void setGravity(Vector2 gravity);
  LayerCollisionMatrix& layers() { return layers_; }
  const ContactTracker& contacts() const { return contacts_; }
  b2World& box2d() { return *box2d_; }
  // A static body at the origin for joints without a connected body.
  b2Body* ground() const { return ground_; }
  // Seeded once, so effector force variation repeats from run to run.
  std::mt19937& random() { return random_; }
  uint64_t NextSerial() { return ++lastSerial_; }

  void Add(Rigidbody2D* body);
  void Remove(Rigidbody2D* body);
  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  void Add(PointEffector2D* effector);
  void Remove(PointEffector2D* effector);
  // Retried before each step until both of the joint's bodies exist.
  void RequestJointBuild(Joint2D* joint);
  // A collider whose body went away finds a new one before the next step.
  void RequestReattach(Collider2D* collider);

 private:
  void MakeBox2dWorld(Vector2 gravity);
  // "N bodies and M colliders ('A', 'B', ...)" for the error of a refused fresh start.
  std::string SurvivorsText() const;
  void PrepareStep(float dt);
  void FinishStep();
  void Interpolate();

  LayerCollisionMatrix layers_;
  LayerContactFilter filter_{layers_};
  ContactTracker contacts_;
  DestructionRelay relay_;
  std::unique_ptr<b2World> box2d_;
  b2Body* ground_ = nullptr;
  static constexpr std::uint32_t kRandomSeed = 20240601u;
  std::mt19937 random_{kRandomSeed};
  uint64_t lastSerial_ = 0;
  int stepCount_ = 0;
  bool measuringBox2D_ = false;
  double box2dSeconds_ = 0;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<PointEffector2D*> effectors_;
  std::vector<Ref<Joint2D>> pendingJoints_;
  std::vector<Ref<Collider2D>> pendingColliders_;
};

}  // namespace engine
