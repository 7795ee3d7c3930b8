#pragma once
#include <vector>

#include "engine/physics2d/PointEffector2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// A force field switched on and off by play or by a body animation. The pull or push itself is
// done by the point effectors among its children, whose strength and falloff are authored; the
// magnet sets their circles to its radius and shows which state it is in.
class Magnet : public engine::Component {
 public:
  bool on = true;
  float radius = 2;
  engine::Ref<engine::GameObject> visualOn;
  engine::Ref<engine::GameObject> visualOff;
  std::vector<engine::Ref<engine::ParticleSystem>> emissionParticles;
  std::vector<engine::Ref<engine::PointEffector2D>> pointAffectors;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  // Sounds only when the state really changes.
  void SetActive(bool active);
  void Toggle() { SetActive(!on); }

 private:
  void Apply();
};

}  // namespace game
