#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// How the skins of a page are obtained.
enum class UnlockPageType : int {
  Gems = 0,
  LuckyBox = 1,
  ChestRoom = 2,
  Random = 3,
  Blocked = 4,
  ComingSoon = 5,
};

const char* ToString(UnlockPageType type);
std::optional<UnlockPageType> ParseUnlockPageType(std::string_view name);

// Authored as the type's name; an unknown name throws std::invalid_argument.
void to_json(nlohmann::json& j, UnlockPageType type);
void from_json(const nlohmann::json& j, UnlockPageType& type);

}  // namespace game
