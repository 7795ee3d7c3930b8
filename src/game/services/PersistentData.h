#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/PreferenceStore.h"

namespace game {

// Saved state: integer switches and JSON records under fixed keys in the preference store.
// The app gives it the store at start-up; until then (and in tests that set none) it keeps the
// values in memory.
class PersistentData {
 public:
  static constexpr const char* DATA_MUSIC = "MUSIC";
  static constexpr const char* DATA_SOUND = "SOUND";
  static constexpr const char* DATA_HAPTIC = "HAPTIC";
  static constexpr const char* DATA_PLAYER_NAME = "PLAYER_NAME";
  static constexpr const char* DATA_FIRST_LAUNCH = "__FIRST__LAUNCH__";

  static inline engine::Event<bool> OnSoundStateChanged;
  static inline engine::Event<bool> OnMusicStateChanged;
  static inline engine::Event<const std::string&> OnNameChanged;

  // The store does not pass to PersistentData's ownership; nullptr goes back to the memory store.
  static void SetStore(engine::PreferenceStore* store);
  static engine::PreferenceStore& Store();

  static bool LoadSoundState();
  static bool LoadMusicState();
  static bool LoadHapticState();
  static void SaveSoundState(bool on);
  static void SaveMusicState(bool on);
  static void SaveHapticState(bool on);
  static bool ToggleSoundState();
  static bool ToggleMusicState();
  static bool ToggleHapticState();

  static std::string LoadPlayerName();
  static void SavePlayerName(const std::string& name);

  template <engine::Describable T>
  static T LoadJsonData(const std::string& key) {
    T record{};
    std::vector<std::string> problems;
    engine::JsonRecord::FromText(Store().GetString(key, "{}"), record, problems);
    ReportProblems(key, problems);
    return record;
  }
  template <engine::Describable T>
  static void SaveJsonData(const T& record, const std::string& key) {
    Store().SetString(key, engine::JsonRecord::ToText(record));
  }

  static void LoadInitialStates();
  static void ClearStateChangedReferences();

 private:
  static void ReportProblems(const std::string& key, const std::vector<std::string>& problems);
};

}  // namespace game
