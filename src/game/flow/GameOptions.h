#pragma once
#include <optional>
#include <string>

#include "engine/platform/AdsPolicy.h"

namespace engine {
class CommandLine;
}

namespace game {

// The game's own command-line flags, added to the engine's before the line is parsed. A new
// flag is a member here and one registration line in Register.
struct GameOptions {
  engine::AdsPolicy ads;
  int autoplay = 0;  // levels the bot plays; 0: nobody plays for the player
  bool levelcheck = false;
  int solve = 0;               // level id whose cut plans levelcheck searches
  bool writeSolution = false;  // record the plan --solve finds in the level file
  bool solveForKey = false;    // --solve looks for a plan that also takes the key
  std::string sheet;           // levelcheck writes a contact sheet of every level here
  std::string measure;         // levelcheck measures every level into this folder
  std::string checkLevel;      // --level: the one level to play, or to check with --levelcheck
  float pictureAt = -1;        // --levelcheck pictures this many seconds into the solution
  std::optional<bool> consentApplies;  // --consent; unset: the SDK stand-in's own answer
  bool logSounds = false;
  bool dev = false;    // developer tools (debug keys) in any build
  std::string record;  // --record: where the run is recorded for an exact replay

  void Register(engine::CommandLine& commandLine);
};

}  // namespace game
