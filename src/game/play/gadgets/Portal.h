#pragma once
#include <utility>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Ball;

// One end of a portal pair: a free ball that enters the trigger leaves its `outPortal` just
// outside its ring, with its velocity turned by the portals' difference in rotation. A portal
// ignores a ball for MIN_PORTAL_TIME after sending it out, so it never bounces straight back.
// Balls still on a rope are left alone: teleporting one would tear its rope across the level.
class Portal : public engine::Component {
 public:
  static constexpr float MIN_PORTAL_TIME = 0.2f;
  // Gap between the ring and the ball that comes out.
  static constexpr float EXIT_MARGIN = 0.05f;

  engine::Ref<Portal> outPortal;
  // How far from the centre a ball comes out: the ring's radius.
  float exitDistance = 0.45f;
  engine::Ref<engine::ParticleSystem> particles;
  std::vector<std::pair<engine::Ref<Ball>, float>> leavingBalls;

  void describe(engine::FieldVisitor& v) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // Sends the ball out of `outPortal`; false when there is nowhere to send it or it just left.
  bool Teleport(Ball& ball);
  bool IsLeaving(const Ball& ball) const;

 private:
  void Receive(Ball& ball, engine::Vector2 velocity, float angularVelocity);
  void Burst();
};

}  // namespace game
