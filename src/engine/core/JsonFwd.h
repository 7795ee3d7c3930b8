#pragma once
// nlohmann-json's forward declarations, for headers that only name JSON types.
#include <nlohmann/json_fwd.hpp>

namespace engine::detail {

// nlohmann::json named through a template parameter: a template body can use it while only the
// forward declaration is in sight, and is checked where it is instantiated.
template <class>
struct PlainJson {
  using type = nlohmann::json;
};

}  // namespace engine::detail
