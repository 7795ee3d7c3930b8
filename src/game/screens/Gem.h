#pragma once
#include <functional>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameController.h"

namespace game {

// A fly-in gem: pops up where the game controller spawned it, then accelerates, spinning, to
// the gem counter's corner and adds its share to the shown number as it lands.
class Gem : public engine::Component, public GameController::FlyInPiece {
 public:
  static constexpr float FLY_CAM_Z_DISTANCE_UI = 27;
  static constexpr float ARRIVAL_SQR_DISTANCE = 0.1f;

  bool flying = false;
  float flyAcceleration = 10;
  float flySpeed = 0;
  engine::Vector3 targetFlyPosition;
  engine::Vector3 originalScale{1, 1, 1};
  engine::Ref<engine::Camera> cam;
  float flyCamZDistance = 30;
  float rotDirection = 1;
  float rotSpeedY = 270;
  float rotSpeedZ = 30;
  float rotY = 0;
  float rotZ = 0;
  int rewardAmount = 1;
  std::function<void(int)> OnReachUI;
  engine::Ref<engine::Transform> visual;
  engine::Vector2 offset;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void SetRewardAmount(int amount) override { rewardAmount = amount; }
  void ScaleFlyAcceleration(float factor) override { flyAcceleration *= factor; }
  void AnimateSpawnUI() override;
  void AnimateSpawnUIInRect() override;
  void OnFinishUISpawn();
  void OnReachedUI();

 protected:
  virtual float SpawnPopSize() const { return 1.5f; }
  // The flight target in world space.
  virtual engine::Vector3 FlightTarget() const;
  virtual void CreditArrival();

 private:
  void AnimateSpawn(float popSize);
  void Fly(float dt);
  void Spin(float dt);
};

}  // namespace game
