#pragma once
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Fires salvos of copies of a template along its up: `amount` objects `interval` apart, then a
// pause of `delay`, after `startingDelay`; `limit` salvos when above 0, else for ever.
class ObjectLauncher : public engine::Component {
 public:
  int amount = 5;
  float force = 15.f;
  float torque = 0.f;
  float startingRotation = 0.f;
  bool addOwnRotation = true;
  float delay = 1.f;
  float startingDelay = 0.f;
  float interval = 0.2f;
  int limit = 0;
  engine::Ref<engine::GameObject> objectTemplate;
  float timer = 0.f;
  float spawnedAmount = 0.f;
  int salvos = 0;
  engine::Ref<engine::Rigidbody2D> rb;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void TimerTick();
  engine::GameObject* Spawn();
};

}  // namespace game
