#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Replaces a file's contents so that a crash at any moment leaves either the old contents or the
// new ones: the text goes to `<path>.tmp`, is flushed to the disk, and is renamed over the file.
// False (with the reason in `error`) when any step fails; the old file is then untouched.
// The temporary file a write goes through: `<path>.tmp`.
std::filesystem::path TemporaryPathOf(const std::filesystem::path& path);

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                         std::string& error);

}  // namespace engine
