#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class TargetVisual;

// A can: counts as moved once it has left its start by more than 0.1 units, been crushed or
// exploded, and plays impact sounds by how hard it is hit.
class Target : public engine::Component {
 public:
  static constexpr float MOVED_MIN_DISTANCE_SQUARED = 0.01f;
  static constexpr float IMPACT_HI = 30.f;
  static constexpr float IMPACT_MID = 15.f;
  static constexpr float IMPACT_LO = 2.f;

  engine::Ref<TargetVisual> visual;
  engine::Vector3 startPos;
  bool exploded = false;
  bool crushed = false;
  bool moved = false;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  bool HasMoved() const { return exploded || moved; }
  void Crush();
  void Explode();
  void Destroy();
};

}  // namespace game
