/*
 * Loads the preferences once at construction and afterwards hands the complete text of all values
 * to the writer on each change. Load either takes over the stored values or leaves the store
 * empty, moving a malformed file aside and switching saving off for an unreadable one. Write
 * failures surface late, because the writer works on its own thread; they are logged at the next
 * change or at a flush.
 */
#include "engine/platform/FilePreferenceStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Utf8Repair.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

// Reads the whole file; false with the system's reason when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, n);
  if (std::ferror(file.get())) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

// path_ is declared before writer_ and so is already set when writer_ receives it; swapping the
// two members would hand over an unconstructed path.
FilePreferenceStore::FilePreferenceStore(const std::filesystem::path& dataDir)
    : path_(dataDir / kFileName), writer_(path_) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) Log::Error("Cannot create the data folder " + dataDir.string() + ": " + ec.message());
  Load();
}

void FilePreferenceStore::Load() {
  std::error_code ec;
  // A leftover temporary file is a write that never finished; the real file still holds the
  // state from before it.
  std::filesystem::path temporary = TemporaryPathOf(path_);
  if (std::filesystem::exists(temporary, ec) && std::filesystem::remove(temporary, ec))
    Log::Warning("Discarded an unfinished write of " + path_.string() + ".");

  if (!std::filesystem::exists(path_, ec)) return;
  const auto size = std::filesystem::file_size(path_, ec);
  // On failure file_size returns the largest value of its type, so ec must be tested first or the
  // file would be moved aside as too large.
  if (!ec && size > kLimits.maxBytes) {
    MoveAside("larger than " + std::to_string(kLimits.maxBytes) + " bytes");
    return;
  }
  std::string text, error;
  if (!ReadWholeFile(path_, text, error)) {
    // OnChanged tests this flag, so later changes stay in memory.
    saving_ = false;
    Log::Error("Saved preferences " + path_.string() + " cannot be read (" + error +
               "); playing on defaults and saving nothing, so the file is kept as it is.");
    return;
  }
  if (std::size_t replaced = RepairUtf8(text))
    Log::Warning("Saved preferences " + path_.string() + " held " + std::to_string(replaced) +
                 " bytes that are not UTF-8; they are read as U+FFFD.");
  nlohmann::ordered_json parsed = ParseBoundedJson<nlohmann::ordered_json>(text, error, kLimits);
  if (parsed.is_discarded()) {
    MoveAside("it is " + error);
    return;
  }
  if (!parsed.is_object()) {
    MoveAside("it is not a JSON object");
    return;
  }
  values_ = std::move(parsed);
}

void FilePreferenceStore::MoveAside(const std::string& reason) {
  std::filesystem::path corrupt = path_;
  corrupt += kCorruptSuffix;
  std::error_code ec;
  // An earlier file with the corrupt suffix is replaced, so only the latest one is kept.
  std::filesystem::rename(path_, corrupt, ec);
  if (ec)
    Log::Warning("Saved preferences " + path_.string() + " are corrupt (" + reason +
                 ") and could not be moved aside (" + ec.message() + "); starting from defaults.");
  else
    Log::Warning("Saved preferences " + path_.string() + " are corrupt (" + reason +
                 "); moved to " + corrupt.string() + ", starting from defaults.");
}

// Runs while writer_ still exists, so a failure of the last write is still logged.
FilePreferenceStore::~FilePreferenceStore() { Flush(); }

void FilePreferenceStore::Flush() {
  writer_.Flush();
  LogWriteError();
}

void FilePreferenceStore::OnChanged() {
  if (!saving_) return;
  LogWriteError();
  // The replace handler turns invalid UTF-8 in a value into U+FFFD, where the default handler
  // would throw.
  writer_.Write(values_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                "\n");
}

void FilePreferenceStore::LogWriteError() {
  if (std::optional<std::string> error = writer_.TakeError())
    Log::Error("Could not save preferences: " + *error);
}

}  // namespace engine
