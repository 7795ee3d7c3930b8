/*
 * Stores a target unlock list in JSON as its asset name alone and reads it back by loading that
 * file through UnlockListReader.
 */
#include "game/unlocks/UnlockListTargets.h"

#include <string>

#include "game/unlocks/UnlockListReader.h"

namespace game {

void to_json(nlohmann::json& j, const UnlockListTargets& list) {
  if (list.name.empty())
    j = nullptr;
  else
    j = list.name;
}

void from_json(const nlohmann::json& j, UnlockListTargets& list) {
  list = UnlockListTargets{};
  if (j.is_null()) return;
  if (!j.is_string()) throw std::invalid_argument("expected the asset name of an unlock list");
  // Load returns the base type, so only the base part of the list is assigned.
  static_cast<UnlockList<TargetVisualData>&>(list) = UnlockListReader<TargetVisualData>::Load(
      j.get<std::string>(),
      [](const std::string& name) { return TargetVisualData::LoadOrThrow(name); });
}

}  // namespace game
