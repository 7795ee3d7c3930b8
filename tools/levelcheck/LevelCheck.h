#pragma once
#include <string>

namespace game {

struct LevelTemplate;

// Proves the authored levels: each is built in a headless world of its own (camera, link and
// rope templates, the swipe input), its level info is printed, its recorded solution is played
// through the input service like a player's finger, and it must be valid and won.
class LevelCheck {
 public:
  // Seconds of game time a level may take after its solution has been played.
  static constexpr float SETTLE_SECONDS = 20.f;

  struct Result {
    std::string info;
    bool valid = false;
    bool won = false;
    float seconds = 0;
    std::string problem;  // why it is not won, when it is not
  };

  static Result CheckLevel(const LevelTemplate& level);
  // Checks every level of the list and prints a line for each; 0 when all pass, else 1.
  static int Run(const std::string& listAsset = "levels/index.json");
};

}  // namespace game
