#pragma once
#include <filesystem>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {

// Preferences kept in `<data dir>/prefs.json`. Every change is handed at once to a writer thread
// that writes the file atomically (temporary file, fsync, rename), so a crash leaves the old file
// or the new one, never a torn one, and play never waits for the disk; changes made while a
// write is under way go to the disk together in the next. A file that cannot be read as a JSON
// object is moved aside to `prefs.json.corrupt` and the store starts empty.
class FilePreferenceStore : public MemoryPreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kCorruptSuffix = ".corrupt";

  explicit FilePreferenceStore(const std::filesystem::path& dataDir);
  // Waits for the last change to be on disk.
  ~FilePreferenceStore() override;

  const std::filesystem::path& path() const { return path_; }
  // Returns once every change so far is on disk; logs a write that failed.
  void Flush();

 protected:
  void OnChanged() override;

 private:
  void Load();
  void MoveAside(const std::string& reason);
  void LogWriteError();

  std::filesystem::path path_;
  BackgroundFileWriter writer_;
};

}  // namespace engine
