#pragma once
#include <string>

namespace game {

struct LevelTemplate;

// Proves the authored levels: each is built in a headless world of its own (the level stage),
// its level info is printed, its recorded solution is played through the input service like a
// player's finger, and it must be valid, hold a ball and a solution, and be won.
class LevelCheck {
 public:
  // Seconds of game time a level may take after its solution has been played.
  static constexpr float SETTLE_SECONDS = 20.f;
  static constexpr float FRAME_SECONDS = 1.f / 60.f;
  // Seconds after the build at which a level without a swipe is pictured.
  static constexpr float STILL_PICTURE_SECONDS = 0.5f;

  struct Result {
    std::string info;
    bool valid = false;
    bool won = false;
    float seconds = 0;
    std::string problem;  // why the level does not pass, when it does not
  };

  // Where the picture of a level goes: "shots/level.png" and level 35 give "shots/level-35.png".
  static std::string PicturePath(const std::string& picture, const std::string& levelName);

  // With `picture` set, a frame of `width` x `height` is drawn halfway through the first swipe
  // and written there.
  static Result CheckLevel(const LevelTemplate& level, const std::string& picture = "",
                           int width = 540, int height = 1080);
  // Checks every level of the list and prints a line for each; 0 when all pass, else 1.
  static int Run(const std::string& listAsset = "levels/index.json",
                 const std::string& picture = "", int width = 540, int height = 1080);
};

}  // namespace game
