/*
 * Shows the state of one skin and animates the moment it becomes owned. SetData derives locked,
 * selected and state from the UnlockController and calls InitVisual, which either switches the
 * decorations or, while recentlyUnlocked is set, hands over to PlayUnlockAnimation. That animation
 * clears the flag and calls InitVisual again to show the final state. SetState changes state
 * alone, so locked and selected keep what the controller last reported while a roulette runs.
 */
#include "game/screens/customize/CustomizeCell.h"

#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/audio/SoundEffect.h"
#include "game/services/StaticHelper.h"
#include "engine/math/TransformExtensions.h"
#include "game/services/DebugValues.h"
#include "game/screens/customize/Customize.h"
#include "game/ui/UIDirector.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/UnlockController.h"
#include "game/unlocks/VisualController.h"

namespace game {

SNIP_REGISTER_COMPONENT(CustomizeCell);

using engine::tween::Ease;
using engine::tween::Sequence;

namespace {
constexpr float kRotateBackDuration = 0.175f;
constexpr float kWiggleAngles[] = {1, -2, 3, -4, 5, -6, 0};
constexpr float kWiggleDurations[] = {0.1f, 0.09f, 0.08f, 0.07f, 0.06f, 0.05f, 0.075f};
// The sum of kWiggleDurations: 0.1 + 0.09 + 0.08 + 0.07 + 0.06 + 0.05 + 0.075 = 0.525. The ball's
// return is timed by it, so change them together.
constexpr float kWiggleLength = 0.525f;
constexpr int kBlinks = 3;
constexpr float kBlinkHalf = 0.1f;

void Play(std::shared_ptr<SoundEffect> Audio::*sound) {
  Audio* audio = StaticHelper::audio;
  if (audio && audio->*sound) (audio->*sound)->Play();
}
}  // namespace

void CustomizeCell::describe(engine::FieldVisitor& v) {
  v.field("state", state);
  v.field("pBall", pBall);
  v.field("ballParent", ballParent);
  v.field("sLocked", sLocked);
  v.field("sSelected", sSelected);
  v.field("sDefault", sDefault);
  v.field("sHighlighted", sHighlighted);
  v.field("selectedBg", selectedBg);
  v.field("selectedBgColorDefault", selectedBgColorDefault);
  v.field("selectedBgColorNoBlink", selectedBgColorNoBlink);
  v.field("button", button);
}

void CustomizeCell::Awake() {
  if (button) button->onClick.Add([this] { OnClick(); });
}

void CustomizeCell::SetData(std::shared_ptr<VisualData> skin) {
  // Read before locked is overwritten. A new cell starts with locked false, so its first SetData
  // does not count as an unlock; the cell must have been locked by an earlier call.
  const bool wasLocked = locked;
  UnlockController* unlocks = StaticHelper::unlockController;
  locked = !(skin && unlocks && unlocks->IsUnlocked(*skin));
  selected = skin && unlocks && unlocks->IsSelected(*skin);
  recentlyUnlocked = wasLocked && !locked;
  state = locked ? State::LOCKED : selected ? State::SELECTED : State::DEFAULT;
  // Moved only here because the lines above still read skin.
  data = std::move(skin);
  if (!display) CreateDisplay();
  if (display)
    if (auto* ball = dynamic_cast<const BallVisualData*>(data.get())) display->ApplyVisualData(ball);
  InitVisual();
}

void CustomizeCell::CreateDisplay() {
  if (!ballParent || !pBall) return;
  for (engine::Transform* child : ballParent->transform()->children())
    engine::Destroy(child->gameObject());
  engine::GameObject* made = world().Instantiate(pBall->gameObject(), ballParent->transform());
  if (!made) return;
  made->SetActive(true);
  // On the interface layer the global skin change leaves it to this cell.
  TransformExtensions::SetLayerRecursively(made, BallVisual::UI_LAYER);
  display = made->GetComponent<BallVisual>();
  // The unlock animation shrinks the ball to zero and needs this size to grow it back.
  displayScale_ = made->transform()->localScale();
}

void CustomizeCell::SetState(State s) {
  state = s;
  InitVisual();
}

void CustomizeCell::InitVisual() {
  if (display) engine::TweenShortcuts::LocalRotate(display->transform(), {0, 0, 0}, kRotateBackDuration);
  rotationX = rotationY = rotationZ = 0;
  // The decorations stay as they were until the animation comes back here with the flag cleared.
  if (recentlyUnlocked) {
    PlayUnlockAnimation();
    return;
  }
  const std::pair<engine::CanvasGroup*, State> decorations[] = {
      {sDefault.get(), State::DEFAULT},
      {sSelected.get(), State::SELECTED},
      {sLocked.get(), State::LOCKED},
      {sHighlighted.get(), State::HIGHLIGHTED}};
  for (auto [decoration, shownIn] : decorations)
    if (decoration) decoration->gameObject()->SetActive(shownIn == state);
  // HIGHLIGHTED hides the ball as LOCKED does, since the roulette passes over skins not yet owned.
  if (ballParent)
    ballParent->gameObject()->SetActive(state == State::DEFAULT || state == State::SELECTED);
}

// The cell wiggles while shrinking to 0.8 (0.525 s), pops to 1.1 (0.1 s), settles at 1 (0.1 s) and
// blinks (3 * 2 * 0.1 = 0.6 s). That adds up to 1.325 s, so UNLOCK_ANIMATION_DURATION has to
// follow a change of these times.
void CustomizeCell::PlayUnlockAnimation() {
  engine::Transform* cell = transform();
  auto wiggle = Sequence();
  for (size_t i = 0; i < std::size(kWiggleAngles); ++i)
    wiggle->Append(engine::TweenShortcuts::LocalRotate(cell, {0, 0, kWiggleAngles[i]}, kWiggleDurations[i]));
  auto blink = Sequence();
  // Without a background a pause of the same 0.6 s takes the place of the blinking.
  if (selectedBg)
    for (int i = 0; i < kBlinks; ++i) {
      blink->Append(engine::UITweens::ColorTo(selectedBg.get(), selectedBgColorNoBlink, kBlinkHalf));
      blink->Append(engine::UITweens::ColorTo(selectedBg.get(), selectedBgColorDefault, kBlinkHalf));
    }
  else
    blink->AppendInterval(kBlinks * 2 * kBlinkHalf);

  engine::tween::Kill(cell);
  cell->setLocalScale(engine::Vector3::one());
  engine::Ref<CustomizeCell> self = this;
  auto main = Sequence();
  main->Append(engine::UITweens::Scale(cell, 0.8f, 0.5f)->SetEase(Ease::InQuad));
  main->Join(wiggle);
  main->InsertCallback(kWiggleLength, [self] {
    if (!self || !self->display) return;
    engine::Transform* ball = self->display->transform();
    engine::tween::Kill(ball);
    ball->setLocalScale(engine::Vector3::zero());
    engine::TweenShortcuts::LocalScale(ball, self->displayScale_, 0.5f)->SetEase(Ease::OutBounce);
  });
  main->Append(engine::UITweens::Scale(cell, 1.1f, 0.1f)->SetEase(Ease::OutBack));
  main->AppendCallback([self] {
    if (!self) return;
    // Cleared before InitVisual, which would otherwise start the animation over again.
    self->recentlyUnlocked = false;
    self->InitVisual();
  });
  main->Append(engine::UITweens::Scale(cell, 1.f, 0.1f)->SetEase(Ease::InOutQuad));
  main->Append(blink);
  main->SetTarget(cell)->SetLink(lifetime());
}

// Testing state as well as selected stops the spin during a roulette, when the worn cell is put
// into DEFAULT but stays selected. At 15 degrees per second a frame of 0.02 s adds 0.3 degrees.
void CustomizeCell::Update() {
  if (!display || !selected || state != State::SELECTED) return;
  const float step = SPIN_DEGREES_PER_SECOND * engine::Time::deltaTime;
  (LockedAxis() ? rotationZ : rotationY) += step;
  display->transform()->setLocalEulerAngles({rotationX, rotationY, rotationZ});
}

bool CustomizeCell::LockedAxis() const {
  auto* ball = dynamic_cast<const BallVisualData*>(data.get());
  return ball && ball->animatorLockedAxis;
}

void CustomizeCell::OnClick() {
  UnlockController* unlocks = StaticHelper::unlockController;
  if (!data || !unlocks) return;
  if (locked) {
    Play(&Audio::customizeLocked);
    // With devCustomize on, the tap unlocks the skin without gems or roulette.
    if (DebugValues::Current().devCustomize) unlocks->SetUnlocked(*data, true);
    return;
  }
  if (selected) {
    UIDirector* director = StaticHelper::uiDirector;
    // Closing through the panel's own handler keeps its optional level restart.
    if (Customize* customize = director ? director->GetPanel<Customize>() : nullptr)
      customize->OnCloseButton();
    return;
  }
  unlocks->SetSelected(*data, true);
  if (VisualController* visuals = StaticHelper::visualController)
    visuals->ApplyBallVisual(dynamic_cast<const BallVisualData*>(data.get()));
  Play(&Audio::customizeSelect);
  HapticFeedback::Emit(1, HapticFeedback::Place::Button);
}

}  // namespace game
