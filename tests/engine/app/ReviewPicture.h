#pragma once
#include <filesystem>
#include <string>

namespace engine::testing {

// Where tests leave pictures for people to look at: build/review/ under the source tree.
inline std::string ReviewPicturePath(const std::string& fileName) {
  const std::filesystem::path folder = std::filesystem::path(SNIP_SOURCE_DIR) / "build/review";
  std::filesystem::create_directories(folder);
  return (folder / fileName).string();
}

}  // namespace engine::testing
