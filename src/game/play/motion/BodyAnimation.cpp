/*
 * Turns the authored steps into one tween sequence that moves a Rigidbody2D through MovePosition
 * and MoveRotation in the fixed update. Awake finds the body, Start schedules Build, and Build
 * records the body's pose and appends the steps in list order. Later tweens are created before
 * earlier ones have run, so their start values come from the planned pose instead of the live
 * body. Pause, Resume and Restart act on the built sequence and do nothing while it is null.
 */
#include "game/play/motion/BodyAnimation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/play/gadgets/Magnet.h"

namespace game {

SNIP_REGISTER_COMPONENT(BodyAnimation);

void BodyAnimation::describe(engine::FieldVisitor& v) {
  v.field("autoStart", autoStart);
  v.field("loop", loop);
  v.field("delay", delay);
  v.field("anims", anims);
}

void BodyAnimation::Awake() { rb = GetComponent<engine::Rigidbody2D>(); }

void BodyAnimation::Start() {
  BuildAfterDelay(*this, delay, [this] { Build(); });
}

void BodyAnimation::OnDestroy() {
  if (sequence) sequence->Kill();
  sequence.reset();
}

void BodyAnimation::Build() {
  if (!rb) {
    engine::Log::Error("BodyAnimation " + gameObject()->path() + ": no Rigidbody2D to move.");
    return;
  }
  // The pose is read after the delay, so movement during the wait is included in the plan.
  plannedPosition_ = rb->position();
  plannedRotation_ = rb->rotation();
  sequence = engine::tween::Sequence();
  float length = 0;
  for (const AnimEntry& entry : anims) {
    AppendAnimToSequence(entry, sequence);
    // A magnet switch is a callback that takes no time, so its authored duration must not make the
    // sequence count as having length.
    if (entry.action != AnimAction::EventSetMagnet) length += std::max(entry.duration, 0.f);
  }
  sequence->SetUpdate(engine::tween::UpdateType::Fixed)->SetLink(gameObject()->lifetime());
  // A loop of no length would never let the step end.
  if (loop && length > 0)
    sequence->SetLoops(-1, engine::tween::LoopType::Restart);
  else
    sequence->SetAutoKill(false);
  if (!autoStart) sequence->Pause();
  OnAnimationCreated();
}

void BodyAnimation::AppendAnimToSequence(const AnimEntry& entry,
                                         const engine::tween::SequencePtr& to) {
  const float duration = std::max(entry.duration, 0.f);
  engine::Ref<engine::Rigidbody2D> body = rb;
  switch (entry.action) {
    case AnimAction::Wait:
      to->AppendInterval(duration);
      return;
    case AnimAction::Rotate: {
      const float from = plannedRotation_;
      // The turn is the sum of both components: from 10 degrees, values (90, 0) and then (0, -30)
      // plan 100 and then 70.
      plannedRotation_ += entry.value.x + entry.value.y;
      to->Append(engine::tween::Value(from, plannedRotation_, duration,
                                      [body](float degrees) {
                                        if (body) body->MoveRotation(degrees);
                                      })
                     ->SetEase(entry.ease));
      return;
    }
    case AnimAction::Move:
    case AnimAction::LocalMove: {
      engine::Vector2 offset = entry.value;
      if (entry.action == AnimAction::LocalMove) {
        // The offset is turned into world axes with the transform as it is at build time; the
        // planned rotations of earlier steps don't enter.
        engine::Vector3 world = transform()->TransformVector({offset.x, offset.y, 0});
        offset = {world.x, world.y};
      }
      const engine::Vector2 from = plannedPosition_;
      plannedPosition_ = from + offset;
      to->Append(engine::tween::Value(from, plannedPosition_, duration,
                                      [body](engine::Vector2 p) {
                                        if (body) body->MovePosition(p);
                                      })
                     ->SetEase(entry.ease));
      return;
    }
    case AnimAction::EventSetMagnet: {
      // A value of (1, 0) sums to 1 and switches on, (0, 0) switches off.
      const bool on = entry.value.x + entry.value.y > 0.5f;
      to->AppendCallback([this, on] { SetMagnets(on); });
      return;
    }
  }
}

void BodyAnimation::SetMagnets(bool on) {
  for (Magnet* magnet : gameObject()->GetComponentsInChildren<Magnet>(true)) magnet->SetActive(on);
}

void BodyAnimation::Pause() {
  if (sequence) sequence->Pause();
}

void BodyAnimation::Resume() {
  if (sequence) sequence->Play();
}

// Can replay steps that have run out, because a sequence that doesn't loop is built with auto-kill
// off.
void BodyAnimation::Restart() {
  if (sequence) sequence->Restart(true);
}

bool BodyAnimation::IsPlaying() const { return sequence && sequence->IsPlaying(); }

}  // namespace game
