#pragma once
#include <string>

namespace engine {

class CommandLine;

// The engine's part of the command line, shared by playing, testing and the tools.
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
  std::string inputScript;
  std::string lang;
  bool help = false;

  // Adds the engine's options, writing into this object when the line is parsed.
  void Register(CommandLine& commandLine);
};

}  // namespace engine
