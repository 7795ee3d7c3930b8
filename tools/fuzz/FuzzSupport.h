#pragma once
// What every fuzz target shares: a quiet log and a scratch file for readers that take paths.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Sends log lines nowhere; every target calls it once.
void QuietLog();
// The input as text.
std::string Text(const std::uint8_t* data, std::size_t size);
// A folder of this process's own under the temporary folder.
const std::filesystem::path& ScratchFolder();
// Writes `text` to `name` in the scratch folder and returns its path.
std::filesystem::path WriteScratch(const std::string& name, const std::string& text);

}  // namespace fuzz
