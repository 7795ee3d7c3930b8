#pragma once
// JSON forms of the UI enumerations: their names as strings (an integer index is accepted too).
// An unknown name is an error naming the accepted ones, never a silent default.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine::detail {

// Templates on the JSON type, so that includers need only its forward declaration.
template <class E, class Json>
void EnumFromJson(const Json& j, E& value, std::initializer_list<std::pair<E, const char*>> names) {
  if (j.is_number_integer()) {
    int index = j.template get<int>();
    for (const auto& [v, n] : names)
      if (static_cast<int>(v) == index) {
        value = v;
        return;
      }
  } else if (j.is_string()) {
    for (const auto& [v, n] : names)
      if (j.template get<std::string>() == n) {
        value = v;
        return;
      }
  }
  std::string accepted;
  for (const auto& [v, n] : names) accepted += (accepted.empty() ? "" : ", ") + std::string(n);
  throw std::invalid_argument("unknown value " + j.dump() + " (expected one of " + accepted + ")");
}

template <class E, class Json>
void EnumToJson(Json& j, E value, std::initializer_list<std::pair<E, const char*>> names) {
  for (const auto& [v, n] : names)
    if (v == value) {
      j = n;
      return;
    }
  j = static_cast<int>(value);
}

}  // namespace engine::detail

#define SNIP_ENUM_JSON(Type, ...)                                    \
  template <class Json>                                              \
  void from_json(const Json& j, Type& v) {                           \
    ::engine::detail::EnumFromJson<Type, Json>(j, v, {__VA_ARGS__}); \
  }                                                                  \
  template <class Json>                                              \
  void to_json(Json& j, const Type& v) {                             \
    ::engine::detail::EnumToJson<Type, Json>(j, v, {__VA_ARGS__});   \
  }
