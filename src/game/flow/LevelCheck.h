#pragma once
#include <string>

namespace game {

struct LevelTemplate;

// A frame of a level check written to a PNG.
struct LevelPicture {
  std::string path;  // empty: none
  int width = 540;
  int height = 1080;
  // Seconds into the solution; below 0: halfway through the first swipe.
  float at = -1;
};

// Proves the authored levels: each is built in a headless world of its own (the level stage),
// its level info is printed, its recorded solution is played through the input service like a
// player's finger, and it must be valid, hold a ball and a solution, and be won; a level after
// the tutorial must also stand up to the straight-swipe battery. Every level's key must be within
// reach: its solution takes it, or its key solution wins and takes it.
class LevelCheck {
 public:
  // Seconds of game time a level may take after its solution has been played.
  static constexpr float SETTLE_SECONDS = 20.f;
  // Seconds after the build at which a level without a swipe is pictured.
  static constexpr float STILL_PICTURE_SECONDS = 0.5f;

  struct Result {
    std::string info;
    bool valid = false;
    bool won = false;
    float seconds = 0;
    float simulated = 0;    // game seconds run, the settling before the solution included
    std::string problem;    // why the level does not pass, when it does not
    bool keyTaken = false;  // by the solution, before the level was won
    std::string key;        // which recorded plan takes the level's key
  };

  // Where the picture of a level goes: "shots/level.png" and level 35 give "shots/level-35.png".
  static std::string PicturePath(const std::string& picture, const std::string& levelName);

  // With a picture path set, a frame is drawn at the picture's time and written there.
  static Result CheckLevel(const LevelTemplate& level, const LevelPicture& picture = {});
  // Checks every level of the list (or only the one named `only`), in worker processes on the
  // CPUs the process may use, and prints a line for each in list order, then how much faster
  // than real time the checks ran; 0 when all pass, else 1.
  static int Run(const std::string& listAsset = "levels/index.json",
                 const LevelPicture& picture = {}, const std::string& only = "");
};

}  // namespace game
