#pragma once
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class LevelController;

// Owns the game camera (perspective, looking at the level) and the UI camera (interface and
// flying reward pieces), and places the game camera for each level.
class CameraController : public engine::Component {
 public:
  static constexpr engine::Vector3 CAM_START_POS{0, 4.5f, -14};
  static constexpr float SHAKE_DURATION = 0.1f;
  static constexpr int SHAKE_VIBRATO = 50;
  static constexpr float SHAKE_RANDOMNESS = 90;

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Camera> uiCam;
  float shakeStrength = 0.05f;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // Finishes any running move of the game camera at once, then shakes it briefly.
  void Shake(float strength);
  void TestShake() { Shake(shakeStrength); }
  // Stops every tween of the game camera and puts it back at the start position.
  void Reset();
  // Places the game camera for the level just loaded: back along its view by the level's offset.
  void OnLevelLoaded();

 private:
  engine::Ref<LevelController> subscribed_;
  engine::Event<>::Token levelLoadedToken_ = 0;
};

}  // namespace game
