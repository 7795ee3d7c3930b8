#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Writes a level file the way levels are authored: the root and any object holding a list of
// objects open over several lines, such lists one entry a line, everything else on one line.
class LevelJsonWriter {
 public:
  static std::string Write(const nlohmann::ordered_json& level);
};

}  // namespace game
