#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/play/gadgets/AutoRopeAttacher.h"

namespace game {

class Link;

// An attacher that comes back: once its rope is cut, the piece left on the ring fades, and a
// second later the ring re-arms and ties the next ball inside it, or the next to enter. A rope
// destroyed without a cut (its ball gone) leaves the ring spent.
class RepeatAutoRopeAttacher : public AutoRopeAttacher {
 public:
  static constexpr float REPEAT_DELAY = 1.0f;
  static constexpr float REACTIVATE_GROW_SECONDS = 0.35f;

  engine::Ref<Rope> rope;

  void OnDestroy() override;

  void Rope_OnSplit(Link* link);
  void Reactivate();
  void PlayReactivateAnimation();
  void CheckOverlaps();

 protected:
  Rope* GenerateRope(engine::Rigidbody2D* body) override;

 private:
  void Unsubscribe();
  engine::Event<Link*>::Token splitToken_ = 0;
};

}  // namespace game
