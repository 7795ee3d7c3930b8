/*
 * Counts a touched key and then flies it to the interface. The trigger handler passes on whatever
 * is not a rope link, and the pick-up counts and saves the key before it sets the flying flag that
 * lets Update move it. The target is looked up anew for every step of the flight, because the
 * header can move. Landing, or finding no target, notifies the header if there is one and destroys
 * the object.
 */
#include "game/play/Key.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/flow/GameController.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelController.h"
#include "game/play/KeyTarget.h"
#include "game/play/Link.h"
#include "game/services/DebugValues.h"
#include "game/services/StaticHelper.h"
#include "game/ui/UIDirector.h"

namespace game {

SNIP_REGISTER_COMPONENT(Key);

void Key::describe(engine::FieldVisitor& v) { v.field("flyAcceleration", flyAcceleration); }

void Key::Awake() {
  // restScale keeps the authored size, because Fly multiplies it by a fresh factor each frame and
  // must not compound on an already shrunken scale.
  if (engine::Transform* found = transform()->Find("Visual")) {
    visual = found;
    restScale = found->localScale();
  }
  if (CameraController* cameras = StaticHelper::cameraController) cam = cameras->cam.get();
}

void Key::Update() {
  if (flying) Fly(engine::Time::deltaTime);
}

void Key::OnTriggerEnter2D(engine::Collider2D* other) {
  // A rope swinging over the key is not a pick-up: only what the ropes let go of collects it.
  if (other && other->GetComponent<Link>()) return;
  OnPickedUp();
}

void Key::OnPickedUp() {
  // More than one body can enter the trigger before the object is gone, so this flag keeps the
  // count to one per key.
  if (pickedUp) return;
  pickedUp = true;
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->setEnabled(false);
  GameController* game = StaticHelper::gameController;
  LevelController* levels = StaticHelper::levelController;
  // With more than 2 keys held and the debug value on, the key vanishes uncounted and without a
  // flight.
  if (game && game->data.keys > 2 && DebugValues::Current().alwaysSpawnKeys) {
    engine::Destroy(gameObject());
    return;
  }
  if (game) {
    ++game->data.keys;
    ++game->data.totalPickedUpKeys;
    game->SaveData();
  }
  if (levels) levels->OnKeyPickedUp();
  flying = true;
  Audio* audio = StaticHelper::audio;
  if (audio && audio->chestKeyCollect) audio->chestKeyCollect->Play();
}

bool Key::FindTarget(engine::Vector3& target) const {
  UIDirector* director = StaticHelper::uiDirector;
  KeyTarget* header = director ? director->GetHeader<KeyTarget>() : nullptr;
  engine::Transform* counterTransform = header ? header->KeyCounter() : nullptr;
  CameraController* cameras = StaticHelper::cameraController;
  if (!counterTransform || !cam || !cameras || !cameras->uiCam) return false;
  // Interface positions are screen pixels: as a share of the screen they are the viewport
  // point the UI camera shows the counter at.
  const engine::Vector2 screen = world().service<engine::UISystem>().screenSize();
  if (screen.x <= 0 || screen.y <= 0) return false;
  const engine::Vector3 counter = counterTransform->position();
  // The z is the camera's distance to the plane z = 0: a camera at z = -10 gives 10.
  const engine::Vector3 viewport{counter.x / screen.x, counter.y / screen.y,
                                 -cam->transform()->position().z};
  target = cam->ViewportToWorldPoint(viewport);
  target.z = 0;
  return true;
}

void Key::Fly(float dt) {
  if (!FindTarget(targetFlyPosition)) {
    // No counter to fly to: the key is already counted, so it only has to go.
    Arrive();
    return;
  }
  // The speed keeps growing during the flight, but MoveTowards stops at the target, so a fast key
  // cannot overshoot it.
  flySpeed += flyAcceleration * dt;
  const engine::Vector3 position =
      engine::Vector3::MoveTowards(transform()->position(), targetFlyPosition, flySpeed * dt);
  transform()->setPosition(position);
  const float d = (targetFlyPosition - position).sqrMagnitude();
  if (d <= ARRIVAL_SQR_DISTANCE) {
    Arrive();
    return;
  }
  // This equals d / 0.1 held to 0..1: at a squared distance of 0.05 the visual has half its size,
  // and at 0.01 the key has already landed.
  const float shrink = std::clamp((d - SHRINK_SQR_DISTANCE) / SHRINK_SQR_DISTANCE + 1, 0.f, 1.f);
  if (visual) visual->setLocalScale(restScale * shrink);
}

void Key::Arrive() {
  flying = false;
  if (UIDirector* director = StaticHelper::uiDirector)
    if (KeyTarget* header = director->GetHeader<KeyTarget>()) header->OnKeyReachedUI();
  engine::Destroy(gameObject());
}

}  // namespace game
