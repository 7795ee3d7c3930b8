#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// One authored level: the prefab it is built from and its name, which is the level's id read
// as a decimal number.
struct LevelTemplate {
  std::string name;
  std::string asset;
};

// The authored level list (data/levels/index.json), in the order the levels are offered:
//   { "levels": [ "levels/35.json", "levels/36.json", ... ] }
// Each entry is a level prefab's asset name; the template's name is the file name without its
// extension. An entry that is not a text, leaves the data folder or names no file is missing.
class LevelsData {
 public:
  std::string name;
  std::vector<std::optional<LevelTemplate>> levels;

  // Reads the list; false (and the reason) when the file cannot be read as a list at all.
  // Missing entries are kept as empty slots, each with a warning that says why.
  static bool Load(const std::string& assetName, LevelsData& out, std::string& error);
  // The id named by a level name: the whole name as a decimal number, else 0.
  static int IdFromName(const std::string& levelName);
};

}  // namespace game
