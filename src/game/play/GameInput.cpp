/*
 * Turns one finger's swipe into cuts and pops. Finger down sets both ends of the swipe, finger
 * held moves the second end, and finger up sweeps a circle between them, first for ropes and then
 * for balloons. The two points in positions are shared by the line, the scissors and both sweeps.
 * Each finger handler does its swipe work only while there is enough energy to play.
 */
#include "game/play/GameInput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/audio/Audio.h"
#include "game/economy/EnergyController.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/play/Chain.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/play/TimeScaleController.h"
#include "game/services/StaticHelper.h"

namespace game {
namespace {
// How long the scissors take to fly from the start of the swipe to its end.
constexpr float kScissorsFlightSeconds = 0.3f;

// Takes a pointer to the Audio member, so the effect is looked up only once an Audio is known to
// exist. Silent when either is missing.
void PlaySound(std::shared_ptr<SoundEffect> Audio::*effect) {
  if (Audio* audio = StaticHelper::audio; audio && audio->*effect) (audio->*effect)->Play();
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(),
                     [item](const engine::Ref<T>& r) { return r.get() == item; });
}
}  // namespace

void GameInput::describe(engine::FieldVisitor& v) {
  v.field("slowMotion", slowMotion);
  v.field("limitSingleCutPerRope", limitSingleCutPerRope);
  v.field("scissors", scissors);
}

void GameInput::Awake() {
  engine::Input& input = engine::Input::current();
  input.setMultiTouchEnabled(false);
  // Scripted swipes in world units are placed on the screen through the game camera.
  if (!input.worldToScreen)
    input.worldToScreen = [](engine::Vector3 p) -> std::optional<engine::Vector2> {
      // The camera is looked up on each call and nothing is captured, so the function stays usable
      // after this component is gone or the camera has changed.
      engine::Camera* camera = engine::Camera::main();
      if (!camera) return std::nullopt;
      engine::Vector3 s = camera->WorldToScreenPoint(p);
      return engine::Vector2(s.x, s.y);
    };
  lineRenderer = GetComponent<engine::LineRenderer>();
  if (scissors) scissors_Animator = scissors->gameObject()->GetComponent<engine::Animator>();
}

void GameInput::OnEnable() {
  engine::Input& input = engine::Input::current();
  downToken_ = input.onFingerDown.Add([this](const engine::Finger& f) { OnFingerDown(f); });
  heldToken_ = input.onFingerHeld.Add([this](const engine::Finger& f) { OnFingerHeld(f); });
  upToken_ = input.onFingerUp.Add([this](const engine::Finger& f) { OnFingerUp(f); });
}

// The tokens come from OnEnable; handlers left registered would go on calling this object through
// their captured pointer.
void GameInput::OnDisable() {
  engine::Input& input = world().service<engine::Input>();
  input.onFingerDown.Remove(downToken_);
  input.onFingerHeld.Remove(heldToken_);
  input.onFingerUp.Remove(upToken_);
}

bool GameInput::IsEnoughEnergyToPlay() {
  EnergyController* energy = StaticHelper::energyController;
  // Without an energy controller, play is not limited.
  return !energy || energy->IsEnoughEnergyToPlay();
}

void GameInput::SetSlowMotion(bool on) {
  // A required scene object while slow motion is on.
  auto* control = world().FindObjectOfType<TimeScaleController>();
  if (!control) return;
  if (on)
    control->Apply();
  else
    control->Reset();
}

engine::Vector3 GameInput::GetCursorPositionOnScenePlane(float zValue) const {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {nan, nan, nan};
  engine::Vector2 pointer = world().service<engine::Input>().pointerPosition();
  return OnScenePlane(camera->ScreenPointToRay({pointer.x, pointer.y, 0}), zValue);
}

engine::Vector3 GameInput::OnScenePlane(const engine::Ray& ray, float zValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const engine::Vector3 o = ray.origin;
  const engine::Vector3 d = ray.direction;
  // The plane is out of reach when the ray runs parallel to it or points away from it. From z =
  // -10 with direction z = 1, the plane z = 0 is 10 steps along; with direction z = -1 the product
  // is -10 and the result is NaN.
  if (engine::Mathf::Approximately(d.z, 0) || (zValue - o.z) * d.z < 0) return {nan, nan, nan};
  return o + d * ((zValue - o.z) / d.z);
}

engine::Vector2 GameInput::GetCutDirection() const {
  // Both ends lie on the plane z = 0, so dropping z loses nothing.
  engine::Vector3 d = (positions[1] - positions[0]).normalized();
  return {d.x, d.y};
}

void GameInput::UpdateLine() {
  if (lineRenderer) lineRenderer->SetPositions({positions[0], positions[1]});
}

void GameInput::UpdateScissors() {
  if (!scissors) return;
  scissors->setPosition(positions[0]);
  float dx = positions[1].x - positions[0].x;
  float dy = positions[1].y - positions[0].y;
  // The factor turns radians into degrees: a swipe straight up gives atan2(1, 0), about 1.5708,
  // and so 90 degrees.
  scissors->setEulerAngles({0, 0, std::atan2(dy, dx) * 57.29578f});
}

void GameInput::OnFingerDown(const engine::Finger&) {
  // Reported before the energy check, so the controller hears of the touch even when no swipe can
  // start.
  if (GameController* controller = StaticHelper::gameController) controller->OnPlayerUsedInput();
  if (!IsEnoughEnergyToPlay()) return;
  if (lineRenderer) lineRenderer->setEnabled(true);
  if (scissors) scissors->gameObject()->SetActive(true);
  // Both ends start at the same point, so the line has no length until the finger moves.
  positions[0] = positions[1] = GetCursorPositionOnScenePlane(0);
  UpdateLine();
  if (scissors) {
    // The flight of the previous swipe may still be running; it would pull the scissors away from
    // the new start and hide them on arrival.
    engine::tween::Kill(scissors.get());
    scissors->gameObject()->SetActive(false);
    scissors->gameObject()->SetActive(true);
  }
  UpdateScissors();
  if (slowMotion) SetSlowMotion(true);
  PlaySound(&Audio::cutOnTap);
}

void GameInput::OnFingerHeld(const engine::Finger&) {
  if (!IsEnoughEnergyToPlay()) return;
  positions[1] = GetCursorPositionOnScenePlane(0);
  UpdateLine();
  UpdateScissors();
}

void GameInput::OnFingerUp(const engine::Finger&) {
  if (!IsEnoughEnergyToPlay()) return;
  // Slow motion ends before the cuts are made.
  if (slowMotion) SetSlowMotion(false);
  AnimateCutScissors();
  CutRopes();
  CheckPopBalloons();
}

void GameInput::AnimateCutScissors() {
  if (lineRenderer) lineRenderer->setEnabled(false);
  if (!scissors) return;
  // The callback holds a Ref and checks it, because the scissors may be destroyed before the
  // flight ends.
  engine::Ref<engine::GameObject> object = scissors->gameObject();
  engine::TweenShortcuts::Move(scissors.get(), positions[1], kScissorsFlightSeconds)
      ->SetEase(engine::tween::Ease::OutCubic)
      ->OnComplete([object] {
        if (object) object->SetActive(false);
      });
  if (scissors_Animator) scissors_Animator->SetTrigger("Cut");
}

void GameInput::CutRopes() {
  const engine::Vector2 direction = GetCutDirection();
  const float distance = (positions[1] - positions[0]).magnitude();
  // The sweep is limited to the link layer, so other colliders do not show up among the hits.
  std::vector<engine::RaycastHit2D> hits =
      engine::Physics2D::CircleCastAll(positions[0], CUT_WIDTH, direction, distance, LAYER_LINK);
  cutRopes.clear();
  cutLinks.clear();
  int count = 0;
  for (const engine::RaycastHit2D& hit : hits) {
    engine::Collider2D* collider = hit.collider;
    Link* link = collider ? collider->GetComponent<Link>() : nullptr;
    // A swipe often hits several links of one rope. The first hit puts all of that rope's links
    // into cutLinks, so the later ones are skipped here.
    if (!link || Contains(cutLinks, link)) continue;
    Rope* rope = link->rope;
    // A link left over from a rope that no longer exists.
    if (!rope || rope->isDestroying()) continue;
    if (Contains(cutRopes, rope)) {
      // Reached when the rope was already handled but this link was not in its list at that time.
      // The flag decides whether such a link may be cut as well.
      if (limitSingleCutPerRope) continue;
    } else {
      cutRopes.emplace_back(rope);
    }
    // Recorded before CutLink runs, so the list shows the rope as the swipe met it.
    for (const auto& l : rope->links) cutLinks.push_back(l);
    // A chain only reports the attempt: it is neither cut nor counted, and the level does not hear
    // of it.
    if (auto* chain = dynamic_cast<Chain*>(rope)) {
      chain->AttemptCutChainLink(link);
      continue;
    }
    rope->CutLink(link);
    if (Level* level = Level::Current()) level->OnRopeCut();
    ++count;
  }
  // One sound for the whole swipe however many ropes were cut, and none if only chains were hit.
  if (count >= 1) PlaySound(&Audio::cutActual);
}

void GameInput::CheckPopBalloons() {
  const engine::Vector2 direction = GetCutDirection();
  const float distance = (positions[1] - positions[0]).magnitude();
  for (const engine::RaycastHit2D& hit : engine::Physics2D::CircleCastAll(
           positions[0], CUT_WIDTH, direction, distance, engine::Physics2D::DefaultRaycastLayers)) {
    engine::Collider2D* collider = hit.collider;
    // Looked up by the Poppable type on the collider's own object, so a collider on a child object
    // does not lead to its parent's component.
    Poppable* balloon = collider ? collider->gameObject()->GetComponent<Poppable>() : nullptr;
    if (!balloon) continue;
    balloon->Pop();
    if (Level* level = Level::Current()) level->OnBalloonPopped();
  }
}

SNIP_REGISTER_COMPONENT(GameInput);

}  // namespace game
