#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The command line shared by playing, testing and the tools.
struct Options {
  std::string dataDir;  // empty: the platform's user data folder
  bool headless = false;
  // Headless runs draw only the frames whose pixels are wanted, unless told to draw them all
  // (to show that drawing changes nothing).
  bool drawEveryFrame = false;
  int frames = -1;  // -1: run until the window closes
  std::string screenshot;
  int width = 540;
  int height = 1080;
  std::string remoteConfig;
  std::string ads = "ready";
  std::string inputScript;
  int autoplay = 0;
  std::string lang;
  bool levelcheck = false;
  int solve = 0;              // level id whose cut plans levelcheck searches
  bool writeSolution = false;  // record the plan --solve finds in the level file
  std::string sheet;           // levelcheck writes a contact sheet of every level here
  std::string measure;         // levelcheck measures every level into this folder
  bool logSounds = false;
  bool dev = false;  // developer tools in any build
  std::string checkLevel;  // --level: the one level to play, or to check with --levelcheck
  float pictureAt = -1;    // --levelcheck pictures this many seconds into the solution
  bool help = false;

  // Parses argv; on a bad option returns nothing and puts the reason in `error`.
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace engine
