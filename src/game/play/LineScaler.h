#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// A scalable bar: two end caps that keep their world length and a middle that stretches.
class LineScaler : public engine::Component {
 public:
  static constexpr float TIP_LENGTH = 0.2f;

  engine::Ref<engine::Transform> left;
  engine::Ref<engine::Transform> center;
  engine::Ref<engine::Transform> right;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override { Layout(); }
  // Scales and places the caps and the middle for the bar's current x scale (also done when it
  // wakes, since prefabs have no editor to lay them out in).
  void Layout();
};

}  // namespace game
