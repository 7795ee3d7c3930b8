/*
 * Turns asset names into paths under one process-wide data root and reads text from them. ReadText
 * goes through Resolve, so a refused name never reaches the file system.
 */
#include "engine/core/Assets.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace engine {
namespace {
// Built on first use, so it is ready even for callers running during static initialization.
std::filesystem::path& Root() {
  static std::filesystem::path root = std::filesystem::path(SNIP_SOURCE_DIR) / "data";
  return root;
}
}  // namespace

const std::filesystem::path& Assets::DataRoot() { return Root(); }
void Assets::SetDataRoot(std::filesystem::path root) { Root() = std::move(root); }

std::filesystem::path Assets::Resolve(const std::string& name) {
  std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return {};
  // Normalizing first means only a real climb is refused: "a/../b" becomes "b" and passes, while
  // "a/../../b" becomes "../b" and fails.
  for (const auto& part : relative.lexically_normal())
    if (part == "..") return {};
  return Root() / relative.lexically_normal();
}

bool Assets::ReadText(const std::string& name, std::string& text, std::string& error) {
  std::filesystem::path path = Resolve(name);
  if (path.empty()) {
    error = "asset name '" + name + "' is outside the data folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace engine
