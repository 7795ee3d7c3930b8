/*
 * Shared plumbing for the fuzz targets: a log sink that drops every line, raw input turned into
 * text, and a per-process folder that exists from its first use until normal exit.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"

namespace fuzz {

void QuietLog() {
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

std::string Text(const std::uint8_t* data, std::size_t size) {
  // The explicit size keeps zero bytes inside the input.
  return std::string(reinterpret_cast<const char*>(data), size);
}

namespace {

// Removed when the process ends.
struct Scratch {
  Scratch()
      : path(std::filesystem::temp_directory_path() / ("snip_fuzz_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    // With an error code, a failed removal cannot throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

std::filesystem::path WriteScratch(const std::string& name, const std::string& text) {
  const auto path = ScratchFolder() / name;
  // The temporary stream closes at the end of this statement, so the text is flushed before a
  // reader opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

}  // namespace fuzz
