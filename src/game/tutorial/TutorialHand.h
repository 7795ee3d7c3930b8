#pragma once
#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

class GameInput;

// The first level's swipe demonstration: a hand drags the swipe's own cutting line and
// scissors across the screen, over and over, until the player first touches the screen. It
// lives beside the swipe input and drives its line and scissors; it cuts nothing.
class TutorialHand : public engine::Component {
 public:
  static constexpr float HAND_FADE = 0.2f;
  static constexpr float HAND_HIDDEN_SCALE = 1.5f;
  static constexpr float DRAG_DURATION = 1;
  static constexpr float LOOP_PAUSE = 1;
  // Where the demonstrated swipe starts, and how far it goes along x.
  static constexpr engine::Vector3 DRAG_START{0.75f, 1.93f, 0};
  static constexpr float DRAG_LENGTH = -2.25f;

  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::SpriteRenderer> handSprite;
  engine::tween::SequencePtr tutorialSequence;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void PlayTutorial();
  void StopTutorial();
  engine::tween::SequencePtr ActivateHand(bool activate);
  void UpdateHand();

 private:
  void SetHandAlpha(float alpha);

  engine::Ref<GameInput> input_;
  engine::Event<const engine::Finger&>::Token downToken_ = 0;
};

}  // namespace game
