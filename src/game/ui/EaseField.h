#pragma once
#include <stdexcept>
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Ease.h"

namespace game {

// An easing curve authored by its name ("OutBack", "InOutQuad"); an unknown name is an error.
struct EaseField final : engine::ValueField {
  explicit EaseField(engine::tween::Ease& value) : ease(value) {}
  nlohmann::json get() const override { return std::string(engine::tween::EaseName(ease)); }
  void set(const nlohmann::json& value) override {
    auto parsed = engine::tween::EaseFromName(value.get<std::string>());
    if (!parsed) throw std::invalid_argument("unknown ease " + value.dump());
    ease = *parsed;
  }
  engine::tween::Ease& ease;
};

}  // namespace game
