/*
 * Animates one reward gem from its pop-up to the gem counter. The spawn call plays a scale
 * sequence whose completion sets flying; from then on Update moves the gem each frame, until Fly
 * finds it near the target and OnReachedUI credits the reward and destroys the object. Spin runs
 * on every Update, before and during the flight.
 */
#include "game/screens/Gem.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/services/StaticHelper.h"
#include "game/screens/GemsHeader.h"
#include "game/levels/CameraController.h"
#include "game/ui/UIDirector.h"
#include "engine/math/GameRandom.h"

namespace game {

SNIP_REGISTER_COMPONENT(Gem);

using engine::tween::Ease;

namespace {
constexpr float kOffsetRange = 1.25f;
constexpr float kPopUp = 0.1f;
constexpr float kPopDown = 0.25f;
}  // namespace

void Gem::describe(engine::FieldVisitor& v) {
  v.field("flyAcceleration", flyAcceleration);
  v.field("rotSpeedY", rotSpeedY);
  v.field("rotSpeedZ", rotSpeedZ);
  v.field("visual", visual);
}

void Gem::Awake() {
  if (!visual)
    if (engine::Transform* child = transform()->Find("Visual")) visual = child;
  if (CameraController* cameras = StaticHelper::cameraController) cam = cameras->uiCam.get();
  if (visual) originalScale = visual->localScale();
  offset = {GameRandom::Range(-kOffsetRange, kOffsetRange),
            GameRandom::Range(-kOffsetRange, kOffsetRange)};
  rotDirection = GameRandom::Range(0, 2) == 0 ? -1.f : 1.f;
}

void Gem::AnimateSpawnUI() { AnimateSpawn(SpawnPopSize()); }

void Gem::AnimateSpawnUIInRect() { AnimateSpawn(1.5f); }

void Gem::AnimateSpawn(float popSize) {
  flyCamZDistance = FLY_CAM_Z_DISTANCE_UI;
  // The sequence below ends at scale 1 and Fly shrinks from originalScale, so the two must agree
  // or the gem would jump in size when it takes off.
  originalScale = {1, 1, 1};
  engine::Transform* pop = visual ? visual.get() : transform();
  engine::tween::Kill(pop);
  pop->setLocalScale({0, 0, 0});
  engine::Ref<Gem> self = this;
  engine::tween::Sequence()
      ->Append(engine::TweenShortcuts::LocalScale(pop, {popSize, popSize, popSize}, kPopUp)
                   ->SetEase(Ease::InQuart))
      ->Append(
          engine::TweenShortcuts::LocalScale(pop, {1, 1, 1}, kPopDown)->SetEase(Ease::OutQuart))
      ->SetTarget(pop)
      ->SetUpdate(true)
      ->OnComplete([self] {
        if (Gem* gem = self) gem->OnFinishUISpawn();
      });
}

void Gem::OnFinishUISpawn() { flying = true; }

void Gem::Update() {
  const float dt = engine::Time::deltaTime;
  if (flying) Fly(dt);
  Spin(dt);
}

engine::Vector3 Gem::FlightTarget() const {
  engine::Vector3 target =
      cam ? cam->ViewportToWorldPoint({0.92f, 0.96f, flyCamZDistance}) : transform()->position();
  // Keeps the gem at its own depth, so the distance measured in Fly covers x and y only.
  target.z = transform()->position().z;
  return target;
}

void Gem::Fly(float dt) {
  targetFlyPosition = FlightTarget();
  flySpeed += flyAcceleration * dt;
  engine::Vector3 position =
      engine::Vector3::MoveTowards(transform()->position(), targetFlyPosition, flySpeed * dt);
  // Drift is added after the step toward the target, so the gem need not hit the point exactly. At
  // the default acceleration of 10 the factor is dt, giving up to 1.25 units per second on each
  // axis.
  const float drift = dt * (flyAcceleration / 10);
  position.x += offset.x * drift;
  position.y += offset.y * drift;
  transform()->setPosition(position);
  const float d = (targetFlyPosition - position).sqrMagnitude();
  // d is a squared distance: 0.5 units away gives 0.25 and a quarter-size visual, while beyond 1
  // unit the size stays full.
  if (visual) visual->setLocalScale(originalScale * std::clamp(d, 0.f, 1.f));
  if (d <= ARRIVAL_SQR_DISTANCE) OnReachedUI();
}

void Gem::Spin(float dt) {
  if (!visual) return;
  // The random part spans minus to plus the base speed, so at 270 the rate lies between 0 and 540
  // degrees per second and never reverses.
  rotY += (rotSpeedY + GameRandom::Range(-rotSpeedY, rotSpeedY)) * dt * rotDirection;
  rotZ += (rotSpeedZ + GameRandom::Range(-rotSpeedZ, rotSpeedZ)) * dt * rotDirection;
  const engine::Vector3 euler = visual->localEulerAngles();
  visual->setLocalEulerAngles({euler.x, rotY, rotZ});
}

void Gem::OnReachedUI() {
  if (!flying) return;
  // Cleared before crediting, so that a second call returns early and the reward counts once.
  flying = false;
  CreditArrival();
  engine::Destroy(gameObject());
}

void Gem::CreditArrival() {
  if (OnReachUI) {
    OnReachUI(rewardAmount);
  } else if (UIDirector* director = StaticHelper::uiDirector) {
    if (auto* header = director->GetHeader<GemsHeader>()) header->AddAmount(rewardAmount, false);
  }
  Audio* audio = StaticHelper::audio;
  if (audio && audio->gemCounter) audio->gemCounter->Play();
}

}  // namespace game
