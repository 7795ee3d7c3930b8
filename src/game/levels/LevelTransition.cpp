/*
 * Runs the wipe as one tween sequence: cover, callback, hold, uncover, callback. Awake hides the
 * image and gives it a private material, which the sequence then animates. Without a material the
 * same durations pass as plain intervals, so both callbacks still come at their usual times.
 */
#include "game/levels/LevelTransition.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/VisualController.h"

namespace game {

SNIP_REGISTER_COMPONENT(LevelTransition);

void LevelTransition::describe(engine::FieldVisitor& v) { v.field("transitionImg", transitionImg); }

// Without an image, the object carrying this component is the one switched on and off.
engine::GameObject* LevelTransition::transitionObject() const {
  return transitionImg ? transitionImg->gameObject() : gameObject();
}

void LevelTransition::Awake() {
  transitionObject()->SetActive(false);
  if (!transitionImg || !transitionImg->material) return;
  // DOTransition writes shader values into the material, so it works on a copy and leaves the one
  // the image came with unchanged.
  mat_ = std::make_shared<engine::Material>(*transitionImg->material);
  transitionImg->material = mat_;
}

void LevelTransition::DOTransition(std::function<void()> onHide, std::function<void()> onDone) {
  // A wipe asked for while one runs finishes the running one first, so no caller is dropped.
  if (running_) engine::tween::Complete(this, true);
  running_ = true;
  transitionObject()->SetActive(true);
  engine::tween::SequencePtr sequence = engine::tween::Sequence();
  // The target is what lets Complete(this) find this sequence when a second wipe is asked for. The
  // link to lifetime() matters because both callbacks capture this.
  sequence->SetTarget(this)->SetLink(lifetime())->SetUpdate(true);
  if (mat_) {
    mat_->SetInt("_Forward", 1);
    // Starts from clear whatever ratio the material holds.
    mat_->SetFloat("_MorphRatio", 0);
    sequence->Append(engine::TweenShortcuts::Float(mat_, "_MorphRatio", 1, COVER_DURATION));
  } else {
    sequence->AppendInterval(COVER_DURATION);
  }
  sequence->AppendCallback([this, onHide = std::move(onHide)] {
    // The preset changes before onHide, so a level rebuilt there starts out with the new visuals.
    // With the current constants this happens 0.35 s in, and the whole wipe takes 0.85 s.
    if (VisualController* visuals = StaticHelper::visualController) visuals->NextVisualPreset();
    if (mat_) mat_->SetInt("_Forward", 0);
    if (onHide) onHide();
  });
  sequence->AppendInterval(HOLD_DURATION);
  if (mat_)
    sequence->Append(engine::TweenShortcuts::Float(mat_, "_MorphRatio", 0, UNCOVER_DURATION));
  else
    sequence->AppendInterval(UNCOVER_DURATION);
  sequence->AppendCallback([this, onDone = std::move(onDone)] {
    running_ = false;
    if (onDone) onDone();
    transitionObject()->SetActive(false);
  });
}

}  // namespace game
