/*
 * Chains waits, local turns and scales into one tween sequence on the object's own transform.
 * Build runs after the delay, takes the current rotation and scale as the plan, and lets
 * AppendAnimToSequence advance that plan step by step, so a tween starts where the previous one of
 * its kind will end.
 */
#include "game/play/motion/ObjectAnimation.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

SNIP_REGISTER_COMPONENT(ObjectAnimation);

void ObjectAnimation::describe(engine::FieldVisitor& v) {
  v.field("autoStart", autoStart);
  v.field("delay", delay);
  v.field("anims", anims);
}

void ObjectAnimation::Start() {
  BuildAfterDelay(*this, delay, [this] { Build(); });
}

void ObjectAnimation::Build() {
  plannedRotation_ = transform()->localRotation();
  plannedScale_ = transform()->localScale();
  sequence = engine::tween::Sequence();
  float length = 0;
  for (const AnimEntry& entry : anims) {
    AppendAnimToSequence(entry, sequence);
    length += std::max(entry.duration, 0.f);
  }
  // The transform may go before its sequence; the link drops the sequence with it.
  sequence->SetLink(gameObject()->lifetime());
  // An empty list, or one whose steps all last zero seconds, isn't looped, since endless passes of
  // no length would never finish an update.
  if (length > 0) sequence->SetLoops(-1, engine::tween::LoopType::Restart);
  if (!autoStart) sequence->Pause();
  OnAnimationCreated();
}

void ObjectAnimation::AppendAnimToSequence(const AnimEntry& entry,
                                           const engine::tween::SequencePtr& to) {
  const float duration = std::max(entry.duration, 0.f);
  engine::Transform* target = transform();
  switch (entry.action) {
    case AnimAction::Wait:
      to->AppendInterval(duration);
      return;
    case AnimAction::LocalRotate: {
      const engine::Quaternion from = plannedRotation_;
      const engine::Vector3 turn = entry.value;
      plannedRotation_ = from * engine::Quaternion::Euler(turn);
      to->Append(engine::tween::Value(0.f, 1.f, duration,
                                      [target, from, turn](float t) {
                                        // The angles are scaled by t instead of blending two
                                        // rotations, so a turn of 360 degrees makes a full circle;
                                        // its start and end rotations are the same, and a blend
                                        // would stand still.
                                        target->setLocalRotation(
                                            from * engine::Quaternion::Euler(turn * t));
                                      })
                     ->SetEase(entry.ease));
      return;
    }
    case AnimAction::Scale: {
      const engine::Vector3 from = plannedScale_;
      // Scale steps name the size to reach, not a factor: from 2, a value of 3 ends at 3, not 6.
      plannedScale_ = entry.value;
      to->Append(engine::tween::Value(from, plannedScale_, duration,
                                      [target](engine::Vector3 s) { target->setLocalScale(s); })
                     ->SetEase(entry.ease));
      return;
    }
  }
}

void ObjectAnimation::Pause() {
  if (sequence) sequence->Pause();
}

void ObjectAnimation::Resume() {
  if (sequence) sequence->Play();
}

}  // namespace game
