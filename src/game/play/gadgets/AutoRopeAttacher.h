/*
 * Declares a trigger component that ties a rope to a ball and sizes its ring from its collider.
 * GenerateRope and PlayAttachAnimation are virtual, so a subclass can change the rope or the
 * effect while the one-time check and the order of steps stay here.
 */
#pragma once
#include "engine/math/Vector.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class Rope;

// A ring that ties a rope from itself to the first ball entering its trigger; once only.
class AutoRopeAttacher : public engine::Component {
 public:
  static constexpr float ATTACH_SHRINK_SECONDS = 0.35f;
  static constexpr float ATTACH_FADE_DELAY = 0.2f;
  static constexpr float FADE_SECONDS = 0.15f;

  // Once true, CheckForAttachments ignores every collider.
  bool triggered = false;
  engine::Ref<engine::Transform> visual;
  engine::Ref<engine::MeshRenderer> visualRenderer;
  int extraLinks = 0;
  engine::Ref<engine::CircleCollider2D> circleCollider;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  void CheckForAttachments(engine::Collider2D* collider);
  // Neither reads nor sets triggered; that guard is in CheckForAttachments.
  void AttachTo(engine::Rigidbody2D* body);
  void UpdateVisual();
  engine::Vector3 GetVisualScaleFromCollider() const;

 protected:
  // Returns null when no rope could be made.
  virtual Rope* GenerateRope(engine::Rigidbody2D* body);
  virtual void PlayAttachAnimation();
  float TriggerRadius() const;
};

}  // namespace game
