#pragma once
#include <filesystem>

#include "engine/core/BoundedJson.h"
#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {

// Preferences kept in `<data dir>/prefs.json`. Every change is written at once and atomically
// (temporary file, fsync, rename), so a crash leaves the old file or the new one, never a torn
// one. A file that was read but is not a JSON object within the limits is moved aside to
// `prefs.json.corrupt` and the store starts empty. A file that cannot be read at all is left in
// place: the store runs on defaults and saves nothing this run, so the progress in it survives.
class FilePreferenceStore : public MemoryPreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kCorruptSuffix = ".corrupt";
  // A few hundred bytes is a real file; the limits only stop files that would hang the game.
  static constexpr JsonLimits kLimits{4 * 1024 * 1024, 100, 1000};

  explicit FilePreferenceStore(const std::filesystem::path& dataDir);

  const std::filesystem::path& path() const { return path_; }
  // False when the saved file could not be read, so changes stay in memory.
  bool saving() const { return saving_; }

 protected:
  void OnChanged() override;

 private:
  void Load();
  void MoveAside(const std::string& reason);

  std::filesystem::path path_;
  bool saving_ = true;
};

}  // namespace engine
