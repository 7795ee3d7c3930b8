#pragma once
#include <string>

namespace game {

// A skin asset. Its asset name ("ball_classic", "can_cola") is its id in the unlock state; ball
// skins live in data/skins/balls/<name>.json, can skins in data/skins/cans/<name>.json.
class VisualData {
 public:
  virtual ~VisualData() = default;
  std::string name;
};

}  // namespace game
