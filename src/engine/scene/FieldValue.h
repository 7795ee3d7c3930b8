#pragma once
// The JSON conversion of a reflected value field, for describe() bodies with fields of types
// outside FieldVisitor.h's common set (enums, assets, records with their own to_json).
#include <nlohmann/json.hpp>

#include "engine/math/Json.h"
#include "engine/scene/FieldVisitor.h"

namespace engine::detail {

template <class T>
nlohmann::json ValueFieldOf<T>::get() const {
  return nlohmann::json(value);
}

template <class T>
void ValueFieldOf<T>::set(const nlohmann::json& j) {
  value = j.get<T>();
}

}  // namespace engine::detail
