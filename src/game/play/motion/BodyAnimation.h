#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EnumJson.h"
#include "game/play/motion/AnimStep.h"

namespace game {

// Authored steps for a kinematic body (move, rotate, wait, switch magnets), built into one
// sequence that runs in the physics step so the body pushes whatever it meets.
class BodyAnimation : public engine::Component {
 public:
  enum class AnimAction { Wait = 0, Rotate = 1, Move = 2, LocalMove = 3, EventSetMagnet = 4 };

  using AnimEntry = AnimStep<AnimAction, engine::Vector2>;

  bool autoStart = true;
  bool loop = true;
  // Real seconds before the sequence is built and started.
  float delay = 0;
  std::vector<AnimEntry> anims;
  engine::tween::SequencePtr sequence;
  engine::Event<> OnAnimationCreated;
  engine::Ref<engine::Rigidbody2D> rb;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Pause();
  void Resume();
  void Restart();
  bool IsPlaying() const;
  engine::tween::SequencePtr GetSequence() const { return sequence; }
  void AppendAnimToSequence(const AnimEntry& entry, const engine::tween::SequencePtr& to);

 private:
  void Build();
  void SetMagnets(bool on);

  // Where the steps built so far leave the body; each step starts from there.
  engine::Vector2 plannedPosition_;
  float plannedRotation_ = 0;
};

SNIP_ENUM_JSON(BodyAnimation::AnimAction, {BodyAnimation::AnimAction::Wait, "Wait"},
               {BodyAnimation::AnimAction::Rotate, "Rotate"},
               {BodyAnimation::AnimAction::Move, "Move"},
               {BodyAnimation::AnimAction::LocalMove, "LocalMove"},
               {BodyAnimation::AnimAction::EventSetMagnet, "EventSetMagnet"})

}  // namespace game
