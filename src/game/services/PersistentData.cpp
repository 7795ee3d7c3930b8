/*
 * Keeps the switches, the player name and the first-launch mark in a preference store and tells
 * listeners about changes of sound, music and name. Access goes through Store(), which picks the
 * app's store or the in-memory one at each call. A toggle loads the state, inverts it and saves it
 * through the matching save method, so sound and music toggles raise their events too. Listeners
 * should be added before LoadInitialStates, which sends them the saved states.
 */
#include "game/services/PersistentData.h"

#include <regex>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"

namespace game {
namespace {

engine::PreferenceStore*& CurrentStore() {
  static engine::PreferenceStore* store = nullptr;
  return store;
}

engine::PreferenceStore& FallbackStore() {
  static engine::MemoryPreferenceStore store;
  return store;
}

bool LoadSwitch(const char* key, int defaultValue) {
  // Just a stored 1 reads as on; other numbers read as off. The default stands in for a missing
  // key, so unsaved music is off and unsaved sound is on.
  return PersistentData::Store().GetInt(key, defaultValue) == 1;
}

void SaveSwitch(const char* key, bool on) { PersistentData::Store().SetInt(key, on ? 1 : 0); }

}  // namespace

void PersistentData::SetStore(engine::PreferenceStore* store) { CurrentStore() = store; }

engine::PreferenceStore& PersistentData::Store() {
  return CurrentStore() ? *CurrentStore() : FallbackStore();
}

bool PersistentData::LoadSoundState() { return LoadSwitch(DATA_SOUND, 1); }
bool PersistentData::LoadMusicState() { return LoadSwitch(DATA_MUSIC, 0); }
bool PersistentData::LoadHapticState() { return LoadSwitch(DATA_HAPTIC, 1); }

void PersistentData::SaveSoundState(bool on) {
  SaveSwitch(DATA_SOUND, on);
  OnSoundStateChanged(on);
}

void PersistentData::SaveMusicState(bool on) {
  SaveSwitch(DATA_MUSIC, on);
  OnMusicStateChanged(on);
}

void PersistentData::SaveHapticState(bool on) { SaveSwitch(DATA_HAPTIC, on); }

bool PersistentData::ToggleSoundState() {
  bool on = !LoadSoundState();
  SaveSoundState(on);
  return on;
}

bool PersistentData::ToggleMusicState() {
  bool on = !LoadMusicState();
  SaveMusicState(on);
  return on;
}

bool PersistentData::ToggleHapticState() {
  bool on = !LoadHapticState();
  SaveHapticState(on);
  return on;
}

std::string PersistentData::LoadPlayerName() { return Store().GetString(DATA_PLAYER_NAME, ""); }

void PersistentData::SavePlayerName(const std::string& name) {
  static const std::regex whitespace("\\s+");
  // An empty name stores the saved one again. Whitespace is removed everywhere, so "Ann Lee"
  // becomes "AnnLee".
  std::string stripped = std::regex_replace(name.empty() ? LoadPlayerName() : name, whitespace, "");
  Store().SetString(DATA_PLAYER_NAME, stripped);
  OnNameChanged(stripped);
}

void PersistentData::LoadInitialStates() {
  // A missing mark reads as 1, meaning a first launch. Haptics are then saved as off, which
  // overrides the default of on in LoadHapticState.
  if (Store().GetInt(DATA_FIRST_LAUNCH, 1) == 1) {
    SaveHapticState(false);
    Store().SetInt(DATA_FIRST_LAUNCH, 0);
  }
  if (OnMusicStateChanged.HasHandlers()) OnMusicStateChanged(LoadMusicState());
  if (OnSoundStateChanged.HasHandlers()) OnSoundStateChanged(LoadSoundState());
}

void PersistentData::ClearStateChangedReferences() {
  OnSoundStateChanged.Clear();
  OnMusicStateChanged.Clear();
}

void PersistentData::ReportProblems(const std::string& key,
                                    const std::vector<std::string>& problems) {
  const std::string where = "Saved record " + key + ": ";
  for (const auto& problem : problems) engine::Log::Warning(where + problem + " (read as zero).");
}

}  // namespace game
