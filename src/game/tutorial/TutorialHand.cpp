/*
 * Plays a looping swipe demonstration by moving the points of the real swipe input. Start begins
 * it at level index 0, and PlayTutorial places the points, builds the drag tween and wraps it in a
 * sequence with the hand's fades and a pause. Each drag step writes positions[1] first, then
 * updates the line, scissors and hand from it. A finger press, subscribed to in OnEnable, ends the
 * demonstration through StopTutorial.
 */
#include "game/tutorial/TutorialHand.h"

#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"
#include "game/play/GameInput.h"

namespace game {

namespace tween = engine::tween;

void TutorialHand::describe(engine::FieldVisitor& v) {
  v.field("hand", hand);
  v.field("handSprite", handSprite);
}

void TutorialHand::Awake() {
  // The input must sit on this same object; without it PlayTutorial does nothing.
  input_ = GetComponent<GameInput>();
  if (!handSprite && hand) handSprite = hand->gameObject()->GetComponent<engine::SpriteRenderer>();
  if (hand) hand->gameObject()->SetActive(false);
}

void TutorialHand::Start() {
  LevelController* levels = StaticHelper::levelController;
  if (levels && levels->data.levelIndex == 0) PlayTutorial();
}

void TutorialHand::OnEnable() {
  downToken_ =
      engine::Input::current().onFingerDown.Add([this](const engine::Finger&) { StopTutorial(); });
}

void TutorialHand::OnDisable() {
  // The input service may already be gone from the world here, so it is looked up and checked.
  if (engine::Input* input = world().findService<engine::Input>())
    input->onFingerDown.Remove(downToken_);
}

void TutorialHand::OnDestroy() {
  if (tutorialSequence) tutorialSequence->Kill();
  tutorialSequence.reset();
}

void TutorialHand::PlayTutorial() {
  if (!input_ || !hand) return;
  hand->gameObject()->SetActive(true);
  GameInput& swipe = *input_;
  // The length is negative, so the drag runs left, from x 0.75 to -1.5, at a constant y of 1.93.
  const engine::Vector3 end = DRAG_START + engine::Vector3{DRAG_LENGTH, 0, 0};
  swipe.positions[0] = DRAG_START;
  // One hundredth of the way along, at x 0.7275, so the line has a length and a direction from the
  // start.
  swipe.positions[1] = engine::Vector3::Lerp(DRAG_START, end, 0.01f);
  UpdateHand();
  swipe.UpdateLine();
  swipe.UpdateScissors();

  engine::Ref<GameInput> input = input_;
  engine::Ref<TutorialHand> self = this;
  // The callbacks check their references on each step, since the input or this component may be
  // destroyed while the tween exists.
  auto drag = tween::Value(swipe.positions[1], end, DRAG_DURATION,
                           [input, self](engine::Vector3 p) {
                             if (!input || !self) return;
                             input->positions[1] = p;
                             input->UpdateLine();
                             input->UpdateScissors();
                             self->UpdateHand();
                           })
                  ->SetEase(tween::Ease::InOutQuad)
                  ->OnComplete([input] {
                    if (input) input->AnimateCutScissors();
                  });

  tutorialSequence = tween::Sequence();
  // One round takes 2.4 seconds: 0.2 fade-in, 1 drag, 0.2 fade-out and 1 pause. The line and
  // scissors are switched on once the hand has faded in.
  tutorialSequence->Append(ActivateHand(true))
      ->AppendCallback([input] {
        if (!input) return;
        if (input->lineRenderer) input->lineRenderer->setEnabled(true);
        if (input->scissors) input->scissors->gameObject()->SetActive(true);
      })
      ->Append(drag)
      ->Append(ActivateHand(false))
      ->AppendInterval(LOOP_PAUSE);
  // A loop count of -1 repeats without end, so the sequence runs until it is killed or its linked
  // lifetime ends.
  tutorialSequence->SetLoops(-1, tween::LoopType::Restart)->SetAutoKill(false)->SetLink(lifetime());
}

void TutorialHand::StopTutorial() {
  if (tutorialSequence && tutorialSequence->IsPlaying()) {
    tutorialSequence->Kill();
    tutorialSequence.reset();
  }
  if (hand) hand->gameObject()->SetActive(false);
}

tween::SequencePtr TutorialHand::ActivateHand(bool activate) {
  tween::SequencePtr sequence = tween::Sequence();
  // Without a hand the empty sequence is still returned, so the caller can append it unchecked.
  if (!hand) return sequence;
  engine::Ref<TutorialHand> self = this;
  engine::Ref<engine::Transform> handTransform = hand;
  if (activate)
    sequence->AppendCallback([self, handTransform] {
      if (!self || !handTransform) return;
      if (self->handSprite) self->handSprite->color = engine::Color::white().WithAlpha(0);
      handTransform->setLocalScale(engine::Vector3::one() * HAND_HIDDEN_SCALE);
    });
  const float alpha = activate ? 1.f : 0.f;
  const float scale = activate ? 1.f : HAND_HIDDEN_SCALE;
  sequence->Append(
      tween::To([self] { return self && self->handSprite ? self->handSprite->color.a : 0.f; },
                [self](float a) {
                  if (self) self->SetHandAlpha(a);
                },
                alpha, HAND_FADE));
  // Join runs the scaling alongside the fade, so both take 0.2 seconds together.
  sequence->Join(
      engine::TweenShortcuts::LocalScale(hand.get(), engine::Vector3::one() * scale, HAND_FADE));
  return sequence;
}

void TutorialHand::UpdateHand() {
  if (hand && input_) hand->setPosition(input_->positions[1]);
}

void TutorialHand::SetHandAlpha(float alpha) {
  if (handSprite) handSprite->color = handSprite->color.WithAlpha(alpha);
}

SNIP_REGISTER_COMPONENT(TutorialHand);

}  // namespace game
