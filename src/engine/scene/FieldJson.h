#pragma once
// Reading and writing a component's described fields as a JSON object.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/FieldVisitor.h"

namespace engine {

class Component;

// Thrown for data that does not fit a field: `field` is its dotted name ("sounds[1].clip"),
// `detail` what is wrong; the message is "field: detail".
struct FieldError : std::runtime_error {
  FieldError(const std::string& field, const std::string& detail)
      : std::runtime_error(field + ": " + detail), field(field), detail(detail) {}
  std::string field;
  std::string detail;
};

// Throws std::invalid_argument when a number in `value` (nested ones included) is not within
// +-`range`. Converting a larger double to a float is undefined, and the physics world asserts
// on infinite values, so authored data is checked before it is read.
void CheckNumbersWithin(const nlohmann::json& value, double range);
// Component numbers feed physics, sizes and timings; no authored value comes near this.
inline constexpr double kComponentNumberRange = 1000000;

// A JSON library message without its "[json.exception...] " prefix.
std::string CleanJsonMessage(const std::string& what);

// How references appear in JSON: paths in prefab files, table indices in clones.
struct RefCodec {
  virtual ~RefCodec() = default;
  virtual nlohmann::json encode(Object* target) = 0;
  // `fieldName` is the dotted name for messages ("sounds[1].clip").
  virtual void decode(const std::string& fieldName, const nlohmann::json& value,
                      RefField& field) = 0;
};

// Writes every described field of the component.
nlohmann::json WriteFields(Component& component, RefCodec& refs);
// Applies the members of `data` to the described fields. Members that name no field throw,
// except those listed in `ignoredKeys`.
void ReadFields(Component& component, const nlohmann::json& data, RefCodec& refs,
                std::initializer_list<const char*> ignoredKeys);

}  // namespace engine
