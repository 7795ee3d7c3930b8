/*
 * Checks JSON text against size, depth and member limits with one flat scan before the parser sees
 * it. The file reader loads the whole file and passes it to ParseBoundedJson, which runs that scan
 * first.
 */
#include "engine/core/BoundedJson.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

std::string JsonLimitProblem(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return "larger than " + std::to_string(limits.maxBytes) + " bytes";
  // Members seen in each open container; -1 marks an array.
  std::vector<long> open;
  bool inString = false, escaped = false;
  // Brackets and colons inside strings must not count, and an escaped quote must not end the
  // string.
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '{':
      case '[':
        // Checked before the push, so with maxDepth 2 the third bracket of "[[[" is refused.
        if (static_cast<int>(open.size()) >= limits.maxDepth)
          return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        open.push_back(c == '{' ? 0 : -1);
        break;
      case '}':
      case ']':
        if (!open.empty()) open.pop_back();
        break;
      case ':':
        // Each member has one colon outside strings, so colons count members, repeated keys
        // included; the -1 of an array is never incremented.
        if (!open.empty() && open.back() >= 0 &&
            static_cast<std::size_t>(++open.back()) > limits.maxMembers)
          return "an object with more than " + std::to_string(limits.maxMembers) + " members";
        break;
      default:
        break;
    }
  }
  return {};
}

nlohmann::json ReadBoundedJsonFile(const std::filesystem::path& path, std::string& error,
                                   const JsonLimits& limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseBoundedJson(text.str(), error, limits);
}

}  // namespace engine
