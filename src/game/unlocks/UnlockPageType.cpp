/*
 * Converts page types to and from their authored names through one table, so reading and writing
 * cannot disagree.
 */
#include "game/unlocks/UnlockPageType.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace game {
namespace {

// A new enumerator needs a row here and a larger array size. Without a row it is written as
// "Unknown", a name that from_json rejects.
constexpr std::array<std::pair<UnlockPageType, const char*>, 6> kNames{{
    {UnlockPageType::Gems, "Gems"},
    {UnlockPageType::LuckyBox, "LuckyBox"},
    {UnlockPageType::ChestRoom, "ChestRoom"},
    {UnlockPageType::Random, "Random"},
    {UnlockPageType::Blocked, "Blocked"},
    {UnlockPageType::ComingSoon, "ComingSoon"},
}};

}  // namespace

const char* ToString(UnlockPageType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  return "Unknown";
}

std::optional<UnlockPageType> ParseUnlockPageType(std::string_view name) {
  // The match is exact and case-sensitive: "Gems" is found, "gems" is not.
  for (const auto& [value, text] : kNames)
    if (name == text) return value;
  return std::nullopt;
}

void to_json(nlohmann::json& j, UnlockPageType type) { j = ToString(type); }

void from_json(const nlohmann::json& j, UnlockPageType& type) {
  if (!j.is_string()) throw std::invalid_argument("expected a page type name");
  const std::string name = j.get<std::string>();
  const std::optional<UnlockPageType> parsed = ParseUnlockPageType(name);
  if (!parsed) throw std::invalid_argument("unknown page type \"" + name + "\"");
  // Assigned only after both checks, so `type` keeps its value when reading fails.
  type = *parsed;
}

}  // namespace game
