#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace testing_support {

// An empty folder under the system's temporary directory, named for the running test and this
// process: test runs of several checkouts at once must never share or delete each other's files.
std::filesystem::path ScratchFolder(const std::string& prefix);

// Fills `root` with the game's data folder: each top-level entry linked, except those named in
// `copied`, which are copied so that a test may change their files.
void LinkGameData(const std::filesystem::path& root, const std::set<std::string>& copied = {});

}  // namespace testing_support
