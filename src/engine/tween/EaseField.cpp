/*
 * Carries an ease through JSON as its name; an unknown name throws before the referenced ease is
 * touched, leaving its old value.
 */
#include "engine/tween/EaseField.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine::tween {

nlohmann::json EaseField::get() const { return std::string(EaseName(ease)); }

void EaseField::set(const nlohmann::json& value) {
  auto parsed = EaseFromName(value.get<std::string>());
  if (!parsed) throw std::invalid_argument("unknown ease " + value.dump());
  ease = *parsed;
}

}  // namespace engine::tween
