#pragma once
#include <nlohmann/json.hpp>

#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/UnlockList.h"

namespace game {

class UnlockListBalls : public UnlockList<BallVisualData> {};

// In data the list is the asset name of its file ("unlocks/balls.json"); reading it loads the
// file and throws std::invalid_argument naming what is wrong.
void to_json(nlohmann::json& j, const UnlockListBalls& list);
void from_json(const nlohmann::json& j, UnlockListBalls& list);

}  // namespace game
