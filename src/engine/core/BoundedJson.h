#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Bounds on JSON read from outside the program. Copying and printing a parsed value recurse once
// per level of nesting, and the ordered object's insert is linear, so deep nesting overflows the
// stack and huge objects take hours; both are refused before parsing.
struct JsonLimits {
  std::size_t maxBytes = 4 * 1024 * 1024;
  int maxDepth = 100;
  std::size_t maxMembers = 10000;  // in any one object
};

// Empty when `text` is within the limits, else what exceeds them ("nested deeper than 100 levels").
std::string JsonLimitProblem(std::string_view text, const JsonLimits& limits = {});

// Parses `text` as JSON within `limits`. A discarded value, with the reason in `error`, when the
// text exceeds the limits or is not valid JSON.
template <class Json = nlohmann::json>
Json ParseBoundedJson(std::string_view text, std::string& error, const JsonLimits& limits = {}) {
  error = JsonLimitProblem(text, limits);
  if (!error.empty()) return Json(nlohmann::json::value_t::discarded);
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) error = "not valid JSON";
  return parsed;
}

// The file at `path` parsed as ParseBoundedJson does; a discarded value (with the reason) when
// it cannot be read either.
nlohmann::json ReadBoundedJsonFile(const std::filesystem::path& path, std::string& error,
                                   const JsonLimits& limits = {});

}  // namespace engine
