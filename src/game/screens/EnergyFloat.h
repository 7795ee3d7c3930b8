#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

// The "-1" that rises from the energy header when a unit is spent, fades and goes away.
class EnergyFloat : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::CanvasGroup> group;
  // Canvas units the label rises over its second of life.
  float rise = 70;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;

  void SetValue(int amount);
};

}  // namespace game
