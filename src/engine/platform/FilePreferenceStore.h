#pragma once
#include <filesystem>

#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {

// Preferences kept in `<data dir>/prefs.json`. Every change is written at once and atomically
// (temporary file, fsync, rename), so a crash leaves the old file or the new one, never a torn
// one. A file that cannot be read as a JSON object is moved aside to `prefs.json.corrupt` and
// the store starts empty.
class FilePreferenceStore : public MemoryPreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kCorruptSuffix = ".corrupt";

  explicit FilePreferenceStore(const std::filesystem::path& dataDir);

  const std::filesystem::path& path() const { return path_; }

 protected:
  void OnChanged() override;

 private:
  void Load();
  void MoveAside(const std::string& reason);

  std::filesystem::path path_;
};

}  // namespace engine
