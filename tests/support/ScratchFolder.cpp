/*
 * Gives a test its own empty folder and can fill a folder with the game's data, linking whatever
 * the test won't change.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

namespace fs = std::filesystem;

fs::path ScratchFolder(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + std::to_string(::getpid());
  // Outside a running test there is no info, and the name ends at the process id.
  if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
  // Parameterized tests have slashes in their names, which would otherwise create nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  const fs::path folder = fs::temp_directory_path() / name;
  // A second call with the same prefix in one test empties the first folder.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void LinkGameData(const fs::path& root, const std::set<std::string>& copied) {
  for (const auto& entry : fs::directory_iterator(fs::path(SNIP_SOURCE_DIR) / "data")) {
    const fs::path target = root / entry.path().filename();
    // Writing through a link would change the real data, hence the copies.
    if (copied.count(entry.path().filename().string()))
      fs::copy(entry.path(), target, fs::copy_options::recursive);
    else
      fs::create_directory_symlink(entry.path(), target);
  }
}

}  // namespace testing_support
