#pragma once
#include <nlohmann/json.hpp>

#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/UnlockList.h"

namespace game {

class UnlockListTargets : public UnlockList<TargetVisualData> {};

// In data the list is the asset name of its file ("unlocks/targets.json"); reading it loads the
// file and throws std::invalid_argument naming what is wrong.
void to_json(nlohmann::json& j, const UnlockListTargets& list);
void from_json(const nlohmann::json& j, UnlockListTargets& list);

}  // namespace game
