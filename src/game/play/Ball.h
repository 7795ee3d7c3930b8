#pragma once
#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Rope;

// A ball: knows the ropes it hangs from, and leaves the level when it is destroyed.
class Ball : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> rb;
  // A set: each rope at most once. A destroyed rope stays until the ball goes.
  std::vector<engine::Ref<Rope>> attachedRopes;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;

  void OnRopeConnected(Rope* rope);
  void OnRopeDisconnected(Rope* rope);
  bool IsAttached() const { return !attachedRopes.empty(); }
  // Tells the level, takes every attached rope along, and destroys the ball.
  void Destroy();
};

}  // namespace game
