#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where authored data lives. Asset names are paths relative to this folder ("levels/35.json");
// a name that would leave the folder is refused.
class Assets {
 public:
  static const std::filesystem::path& DataRoot();
  static void SetDataRoot(std::filesystem::path root);
  // Returns the full path, or an empty path when the name is absolute or climbs out of the root.
  static std::filesystem::path Resolve(const std::string& name);
  // Reads a whole text file; false (and a message in `error`) when it cannot.
  static bool ReadText(const std::string& name, std::string& text, std::string& error);
};

}  // namespace engine
