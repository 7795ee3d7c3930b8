#pragma once
// What a headless game test changes outside its world, set and put back in one place.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PublisherSdk.h"

namespace game::testing {

class GameTestGlobals {
 public:
  GameTestGlobals() = default;
  GameTestGlobals(const GameTestGlobals&) = delete;
  GameTestGlobals& operator=(const GameTestGlobals&) = delete;
  // Resets if the test did not; declared before the test's world, it outlives it.
  ~GameTestGlobals() { Reset(); }

  // Installs `store`, sends log lines to `logged` (nowhere when null) and resets time and the
  // first key levels.
  void Set(engine::PreferenceStore& store, std::vector<std::string>* logged);
  // Also installs `sdk` and makes an empty scratch folder named after the running test.
  void Set(engine::PreferenceStore& store, engine::PublisherSdk& sdk,
           std::vector<std::string>* logged, const std::string& folderPrefix);
  // Puts back what Set changed and what a game scene leaves behind: the registry, tweens, the
  // log sink, store and SDK, the data root and the prefab cache; removes the scratch folder.
  // Call once the test's world is gone; a second call does nothing.
  void Reset();

  // Writes levels/index.json in the scratch folder listing `ids` in order (0 writes a null
  // entry) and one level file per id whose root holds a `levelComponent`, then makes the
  // scratch folder the data root.
  void WriteLevels(const std::vector<int>& ids, const std::string& levelComponent) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  engine::Log::Sink previousSink_;
  bool set_ = false;
};

}  // namespace game::testing
