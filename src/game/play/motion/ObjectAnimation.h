#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EnumJson.h"
#include "game/play/motion/AnimStep.h"

namespace game {

// Authored steps for a plain transform (wait, turn about local axes, scale), looping forever,
// updated every frame: decorations that spin, pulse or tilt.
class ObjectAnimation : public engine::Component {
 public:
  enum class AnimAction { Wait = 0, LocalRotate = 1, Scale = 2 };

  using AnimEntry = AnimStep<AnimAction, engine::Vector3>;

  bool autoStart = true;
  // Real seconds before the sequence is built and started.
  float delay = 0;
  std::vector<AnimEntry> anims;
  engine::tween::SequencePtr sequence;
  engine::Event<> OnAnimationCreated;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;

  void Pause();
  void Resume();
  void AppendAnimToSequence(const AnimEntry& entry, const engine::tween::SequencePtr& to);

 private:
  void Build();

  // Where the steps built so far leave the transform; each step starts from there.
  engine::Quaternion plannedRotation_;
  engine::Vector3 plannedScale_;
};

SNIP_ENUM_JSON(ObjectAnimation::AnimAction, {ObjectAnimation::AnimAction::Wait, "Wait"},
               {ObjectAnimation::AnimAction::LocalRotate, "LocalRotate"},
               {ObjectAnimation::AnimAction::Scale, "Scale"})

}  // namespace game
