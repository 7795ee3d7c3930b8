#include "engine/platform/FilePreferenceStore.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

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
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    MoveAside("it cannot be read");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded()) {
    MoveAside("it is not valid JSON");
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
  std::filesystem::rename(path_, corrupt, ec);
  if (ec)
    Log::Warning("Saved preferences " + path_.string() + " are corrupt (" + reason +
                 ") and could not be moved aside (" + ec.message() + "); starting from defaults.");
  else
    Log::Warning("Saved preferences " + path_.string() + " are corrupt (" + reason +
                 "); moved to " + corrupt.string() + ", starting from defaults.");
}

FilePreferenceStore::~FilePreferenceStore() { Flush(); }

void FilePreferenceStore::Flush() {
  writer_.Flush();
  LogWriteError();
}

void FilePreferenceStore::OnChanged() {
  LogWriteError();
  writer_.Write(values_.dump(2) + "\n");
}

void FilePreferenceStore::LogWriteError() {
  if (std::optional<std::string> error = writer_.TakeError())
    Log::Error("Could not save preferences: " + *error);
}

}  // namespace engine
