// The saved preferences file as the game reads it at launch, then one save.
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/platform/FilePreferenceStore.h"
#include "game/services/PersistentData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const auto folder = fuzz::ScratchFolder() / "data";
  // Starts each input from an empty folder, so a file saved during the previous run cannot be read
  // as part of this one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  fuzz::WriteScratch("data/prefs.json", fuzz::Text(data, size));
  engine::FilePreferenceStore store(folder);
  game::PersistentData::SetStore(&store);
  game::PersistentData::LoadInitialStates();
  game::PersistentData::LoadPlayerName();
  // Saving the opposite of what was loaded makes the write a real change of value.
  game::PersistentData::SaveSoundState(!game::PersistentData::LoadSoundState());
  // Reads each stored value both as a number and as a string, whatever type the input gave it.
  for (const auto& [key, value] : store.values().items()) {
    store.GetInt(key, 0);
    store.GetString(key, "");
  }
  game::PersistentData::SetStore(nullptr);
  return 0;
}
