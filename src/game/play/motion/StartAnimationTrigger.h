#pragma once
#include "engine/core/Event.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class BodyAnimation;

// A trigger zone that starts the steps of the body beneath it when something else enters. It
// never disarms itself; its owner does (a cannon while it holds a ball).
class StartAnimationTrigger : public engine::Component {
 public:
  bool canTrigger = true;
  engine::Event<engine::Rigidbody2D*> OnTrigger;
  engine::Ref<BodyAnimation> anim;
  engine::Ref<engine::Rigidbody2D> rb;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // Restarts the steps unless they are already playing; tells the listeners either way.
  void Trigger(engine::Rigidbody2D* body);
  void PlayReverse();
};

}  // namespace game
