/*
 * Stores a ball unlock list in JSON as its asset name alone and rebuilds the full list from that
 * name through UnlockListReader.
 */
#include "game/unlocks/UnlockListBalls.h"

#include <string>

#include "game/unlocks/UnlockListReader.h"

namespace game {

void to_json(nlohmann::json& j, const UnlockListBalls& list) {
  if (list.name.empty())
    j = nullptr;
  else
    j = list.name;
}

void from_json(const nlohmann::json& j, UnlockListBalls& list) {
  // Reset first, so null yields an empty list and a failed load leaves no old pages behind.
  list = UnlockListBalls{};
  if (j.is_null()) return;
  if (!j.is_string()) throw std::invalid_argument("expected the asset name of an unlock list");
  static_cast<UnlockList<BallVisualData>&>(list) = UnlockListReader<BallVisualData>::Load(
      j.get<std::string>(),
      [](const std::string& name) { return BallVisualData::LoadOrThrow(name); });
}

}  // namespace game
