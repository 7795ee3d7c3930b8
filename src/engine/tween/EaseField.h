#pragma once
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

// An easing curve authored by its name ("OutBack", "InOutQuad"); an unknown name is an error.
struct EaseField final : ValueField {
  explicit EaseField(Ease& value) : ease(value) {}
  nlohmann::json get() const override;
  void set(const nlohmann::json& value) override;
  Ease& ease;
};

}  // namespace engine::tween
