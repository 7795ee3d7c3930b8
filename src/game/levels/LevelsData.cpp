/*
 * Reads the level list into slots that match the file's entries one to one. A file that cannot be
 * read as a list makes Load fail; a bad entry only leaves its own slot empty. Template names come
 * from file names, and IdFromName turns such a name into a number.
 */
#include "game/levels/LevelsData.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace game {

// The whole text has to be consumed: "35" gives 35, while "35b", an empty name or a number too
// large for int gives 0.
int LevelsData::IdFromName(const std::string& levelName) {
  int id = 0;
  const char* first = levelName.data();
  const char* last = first + levelName.size();
  auto [end, error] = std::from_chars(first, last, id);
  return error == std::errc() && end == last && !levelName.empty() ? id : 0;
}

bool LevelsData::Load(const std::string& assetName, LevelsData& out, std::string& error) {
  out.name = assetName;
  // Cleared before the file is read, so a failed load leaves an empty list, not the previous one.
  out.levels.clear();
  std::string text;
  if (!engine::Assets::ReadText(assetName, text, error)) return false;
  nlohmann::json parsed = engine::ParseBoundedJson(text, error);
  if (parsed.is_discarded()) {
    error = assetName + ": " + error;
    return false;
  }
  if (!parsed.is_object() || !parsed.contains("levels") || !parsed["levels"].is_array()) {
    error = assetName + ": expected an object whose member \"levels\" is an array of level files";
    return false;
  }
  const nlohmann::json& entries = parsed["levels"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& entry = entries[i];
    const std::string where = assetName + ": levels[" + std::to_string(i) + "]";
    if (!entry.is_string()) {
      // A null entry is an empty slot without a warning; other values that are not text are
      // reported.
      if (!entry.is_null()) engine::Log::Warning(where + " is not a level file name.");
      out.levels.emplace_back();
      continue;
    }
    const std::string asset = entry.get<std::string>();
    std::filesystem::path path = engine::Assets::Resolve(asset);
    // With an error code passed in, is_regular_file reports a file system error as false instead
    // of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
      std::string warning = where;
      warning.append(" '").append(asset).append("' is no level file in the data folder.");
      engine::Log::Warning(warning);
      out.levels.emplace_back();
      continue;
    }
    // "levels/35.json" gets the name "35", and the asset keeps the text as listed, not the
    // resolved path.
    out.levels.push_back(LevelTemplate{std::filesystem::path(asset).stem().string(), asset});
  }
  return true;
}

}  // namespace game
