#pragma once
// The JSON conversion of a reflected value field, for describe() bodies with fields of types
// outside FieldVisitor.h's common set (enums, assets, records with their own to_json).
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Json.h"
#include "engine/scene/FieldVisitor.h"

namespace engine::detail {

template <class T>
struct IsNumberList : std::false_type {};
template <class T>
struct IsNumberList<std::vector<T>> : std::is_arithmetic<T> {};

// A number converted to T only where it fits: the plain conversion of an out-of-range number is
// undefined, and saved files and levels come from outside. Throws std::out_of_range otherwise.
template <class T>
T CheckedGet(const nlohmann::json& j) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    using Limits = std::numeric_limits<T>;
    bool fits = true;
    if (j.is_number_float()) {
      const double d = j.get<double>();
      fits = d >= static_cast<double>(Limits::min()) && d <= static_cast<double>(Limits::max());
    } else if (j.is_number_unsigned()) {
      fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    } else if (j.is_number_integer()) {
      const std::int64_t n = j.get<std::int64_t>();
      fits = std::cmp_greater_equal(n, Limits::min()) && std::cmp_less_equal(n, Limits::max());
    }
    if (!fits) throw std::out_of_range("out of range");
  } else if constexpr (std::is_floating_point_v<T>) {
    const double d = j.is_number() ? j.get<double>() : 0.0;
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::out_of_range("out of range");
  } else if constexpr (IsNumberList<T>::value) {
    if (j.is_array()) {
      T out;
      out.reserve(j.size());
      for (const nlohmann::json& element : j)
        out.push_back(CheckedGet<typename T::value_type>(element));
      return out;
    }
  }
  return j.get<T>();
}

template <class T>
nlohmann::json ValueFieldOf<T>::get() const {
  return nlohmann::json(value);
}

template <class T>
void ValueFieldOf<T>::set(const nlohmann::json& j) {
  value = CheckedGet<T>(j);
}

}  // namespace engine::detail
