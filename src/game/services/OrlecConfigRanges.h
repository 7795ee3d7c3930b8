#pragma once
#include <string>
#include <vector>

#include "game/services/OrlecGameConfig.h"

namespace game {

// What is wrong with the configuration's values that nothing clamps (the access layer clamps
// its bounded values silently): counts below zero, negative delays, a minimum above its
// maximum and chances outside 0..1. One text per problem.
class OrlecConfigRanges {
 public:
  static std::vector<std::string> Problems(const OrlecGameConfig& config);
};

}  // namespace game
