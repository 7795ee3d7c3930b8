/*
 * Places the game camera whenever a level loads, and shakes or resets it on request. Awake
 * subscribes to the LevelController's loaded event and OnDestroy takes the subscription back,
 * using the controller and token kept from Awake. The level's offset is read through the field
 * description of the components on its root, so no level type is named here. Shake and Reset first
 * deal with tweens already running on the camera's transform, since these would write the same
 * position.
 */
#include "game/levels/CameraController.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/levels/LevelController.h"
#include "game/services/StaticHelper.h"

namespace game {

SNIP_REGISTER_COMPONENT(CameraController);

namespace {

// The level's authored camera offset, read through the described fields of the component at the
// level's root (0 without a level or without such a field).
float LevelCamOffset(engine::GameObject* level) {
  if (!level) return 0.f;
  struct Reader final : engine::FieldVisitor {
    float result = 0;
    bool found = false;
    void value(const char* name, engine::ValueField& f) override {
      // The first numeric camOffset wins; a field of that name with another type of value is
      // passed over.
      if (found || std::string(name) != "camOffset") return;
      nlohmann::json j = f.get();
      if (j.is_number()) {
        result = j.get<float>();
        found = true;
      }
    }
    void refField(const char*, engine::RefField&) override {}
    void refListField(const char*, engine::RefListField&) override {}
    void structField(const char*, engine::StructListField&, bool) override {}
  };
  for (const auto& component : level->components()) {
    // A component on its way out may belong to content being replaced, so its offset is ignored.
    if (component->isDestroying()) continue;
    Reader reader;
    component->describe(reader);
    if (reader.found) return reader.result;
  }
  return 0.f;
}

}  // namespace

void CameraController::describe(engine::FieldVisitor& v) {
  v.field("cam", cam);
  v.field("uiCam", uiCam);
  v.field("shakeStrength", shakeStrength);
}

void CameraController::Awake() {
  LevelController* levels = StaticHelper::levelController;
  // The registry may have no controller, in which case the scene is searched; if that finds none
  // either, nothing is subscribed.
  if (!levels) levels = world().FindObjectOfType<LevelController>();
  if (!levels) return;
  subscribed_ = levels;
  levelLoadedToken_ = levels->OnLevelLoaded.Add([this] { OnLevelLoaded(); });
}

void CameraController::OnDestroy() {
  if (subscribed_) subscribed_->OnLevelLoaded.Remove(levelLoadedToken_);
  subscribed_.reset();
}

void CameraController::Shake(float strength) {
  if (!cam) return;
  engine::Transform* t = cam->transform();
  // Completing the earlier tween puts the camera at its end position, so repeated shakes do not
  // start from a displaced point and drift.
  engine::tween::Complete(t);
  engine::TweenShortcuts::ShakePosition(t, SHAKE_DURATION, strength, SHAKE_VIBRATO,
                                        SHAKE_RANDOMNESS, true);
}

void CameraController::Reset() {
  if (!cam) return;
  engine::Transform* t = cam->transform();
  // Killed before the position is set, or a running tween would move the camera away again.
  engine::tween::Kill(t);
  t->setLocalPosition(CAM_START_POS);
}

void CameraController::OnLevelLoaded() {
  if (!cam) return;
  LevelController* levels = StaticHelper::levelController;
  if (!levels) levels = world().FindObjectOfType<LevelController>();
  float offset = levels ? LevelCamOffset(levels->currentLevel.get()) : 0.f;
  engine::Transform* t = cam->transform();
  // Measured from the fixed start position, so offsets do not add up from level to level. With the
  // view along +z, an offset of 2 moves z from -14 to -16.
  t->setLocalPosition(CAM_START_POS - t->forward() * offset);
}

}  // namespace game
