/*
 * Plays the new-ball dialog in three steps and keeps the ball turning in it. SetupVisual hands
 * over the skin, which Update reads to choose the turning axis; Show starts the scale tweens; OK
 * switches the whole object off. Show does not switch it back on, so its caller has to see to
 * that.
 */
#include "game/screens/NewBallPopup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "game/screens/ScreenTweens.h"
#include "game/unlocks/BallVisual.h"
#include "game/unlocks/BallVisualData.h"

namespace game {

SNIP_REGISTER_COMPONENT(NewBallPopup);

namespace {
namespace tween = engine::tween;

constexpr float DIALOG_GROW = 0.35f;
constexpr float BALL_GROW = 0.4f;
constexpr float OK_POP = 0.4f;
constexpr float OK_DELAY = 1.25f;

// The scale is zeroed at once, so the part stays unseen during its delay. Older tweens are killed
// first, as they could write the scale again.
void GrowFromNothing(engine::Transform* transform, float duration, float delay) {
  if (!transform) return;
  tween::Kill(transform);
  transform->setLocalScale(engine::Vector3::zero());
  engine::UITweens::Scale(transform, 1, duration)
      ->SetEase(tween::Ease::OutBack)
      ->SetDelay(delay)
      ->SetUpdate(true);
}
}  // namespace

void NewBallPopup::describe(engine::FieldVisitor& v) {
  v.field("popup", popup);
  v.field("okButton", okButton);
  v.field("ballParent", ballParent);
  v.field("ballVisual", ballVisual);
}

void NewBallPopup::Awake() {
  engine::Ref<NewBallPopup> self(this);
  if (okButton) okButton->onClick.Add([self] {
    if (self) self->OnOKButton();
  });
}

void NewBallPopup::Update() {
  if (!ballVisual) return;
  const bool lockedAxis = data && data->animatorLockedAxis;
  // Scaled by the frame time, so the speed does not depend on the frame rate: a 0.02 s frame turns
  // the ball 0.6 degrees, a full turn takes 12 s.
  const float step = TURN_DEGREES_PER_SECOND * engine::Time::deltaTime;
  engine::Transform* ball = ballVisual->transform();
  const engine::Vector3 axis = lockedAxis ? engine::Vector3::forward() : engine::Vector3::up();
  ball->setLocalRotation(ball->localRotation() * engine::Quaternion::AngleAxis(step, axis));
}

void NewBallPopup::Show() {
  GrowFromNothing(popup ? popup->transform() : nullptr, DIALOG_GROW, 0);
  // The ball waits for the dialog: it grows from 0.35 s to 0.75 s, and OK follows at 1.25 s.
  GrowFromNothing(ballParent ? ballParent->transform() : nullptr, BALL_GROW, DIALOG_GROW);
  if (okButton) {
    okButton->transform()->setLocalScale(engine::Vector3::zero());
    ScreenTweens::Pop(okButton->transform(), 1, OK_POP, OK_DELAY);
  }
}

void NewBallPopup::SetupVisual(std::shared_ptr<BallVisualData> skin) {
  if (ballVisual) {
    ballVisual->ApplyVisualData(skin.get());
    ballVisual->transform()->setLocalRotation(engine::Quaternion::identity());
  }
  // Moved last, because skin is empty afterwards and the lines above still need it. The shared
  // pointer keeps the skin alive for Update.
  data = std::move(skin);
}

void NewBallPopup::OnOKButton() { gameObject()->SetActive(false); }

}  // namespace game
