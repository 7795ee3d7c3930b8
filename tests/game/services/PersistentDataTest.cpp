/*
 * Checks the saved switches, the player name and the JSON records of PersistentData against an
 * in-memory store. Saving, loading and toggling go through static functions that read and write
 * that store by key, and some changes also raise static events. Tests therefore look at both
 * sides: the raw value under the key and the calls that subscribers received. Store and handlers
 * are released after each test because the handlers capture local variables.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "game/services/PersistentData.h"

namespace game {
namespace {

struct LevelRecord {
  int levelIndex = 0;
  std::vector<int> playedLevels;
  // The names and their order here decide the JSON text, so changing them breaks the exact string
  // compared in the record test and the reading of records already saved.
  void describe(engine::FieldVisitor& v) {
    v.field("levelIndex", levelIndex);
    v.field("playedLevels", playedLevels);
  }
};

class PersistentDataTest : public ::testing::Test {
 protected:
  void SetUp() override { PersistentData::SetStore(&store); }
  void TearDown() override {
    PersistentData::SetStore(nullptr);
    PersistentData::ClearStateChangedReferences();
    PersistentData::OnNameChanged.Clear();
  }
  engine::MemoryPreferenceStore store;
};

TEST_F(PersistentDataTest, FreshInstallAfterStart) {
  PersistentData::LoadInitialStates();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.GetInt("HAPTIC", -1), 0);
  EXPECT_EQ(store.GetInt("__FIRST__LAUNCH__", -1), 0);
  EXPECT_TRUE(PersistentData::LoadSoundState());
  EXPECT_FALSE(PersistentData::LoadMusicState());
  EXPECT_FALSE(PersistentData::LoadHapticState());
}

TEST_F(PersistentDataTest, LaterLaunchesKeepTheHapticChoice) {
  PersistentData::LoadInitialStates();
  PersistentData::SaveHapticState(true);
  // The second call finds the first-launch mark and must not write the haptic default of 0 over
  // the player's choice.
  PersistentData::LoadInitialStates();
  EXPECT_TRUE(PersistentData::LoadHapticState());
}

TEST_F(PersistentDataTest, OnlyTheValueOneIsOn) {
  // Any stored number other than 1 reads as off, including 2 and -1.
  for (int stored : {0, 2, -1, 1}) {
    store.SetInt("SOUND", stored);
    store.SetInt("MUSIC", stored);
    store.SetInt("HAPTIC", stored);
    EXPECT_EQ(PersistentData::LoadSoundState(), stored == 1) << stored;
    EXPECT_EQ(PersistentData::LoadMusicState(), stored == 1) << stored;
    EXPECT_EQ(PersistentData::LoadHapticState(), stored == 1) << stored;
  }
}

TEST_F(PersistentDataTest, TogglesSaveAndRaiseTheirEvents) {
  std::vector<std::pair<char, bool>> raised;
  PersistentData::OnSoundStateChanged.Add([&](bool on) { raised.push_back({'s', on}); });
  PersistentData::OnMusicStateChanged.Add([&](bool on) { raised.push_back({'m', on}); });
  EXPECT_FALSE(PersistentData::ToggleSoundState());
  EXPECT_TRUE(PersistentData::ToggleMusicState());
  // No initial load ran here, and the toggle ends at off, so a missing haptic key counts as on. It
  // is the 0 stored by the initial load that makes a fresh install start with haptics off.
  EXPECT_FALSE(PersistentData::ToggleHapticState());
  EXPECT_EQ(store.GetInt("SOUND", -1), 0);
  EXPECT_EQ(store.GetInt("MUSIC", -1), 1);
  EXPECT_EQ(store.GetInt("HAPTIC", -1), 0);
  EXPECT_EQ(raised, (std::vector<std::pair<char, bool>>{{'s', false}, {'m', true}}));
}

TEST_F(PersistentDataTest, SecondInitialLoadSendsStoredSwitchesToSubscribers) {
  PersistentData::LoadInitialStates();
  // Writing straight to the store raises no event, so what the subscribers get below comes from
  // the initial load alone.
  store.SetInt("MUSIC", 1);
  std::vector<std::string> raised;
  PersistentData::OnMusicStateChanged.Add(
      [&](bool on) { raised.push_back(on ? "music on" : "music off"); });
  PersistentData::OnSoundStateChanged.Add(
      [&](bool on) { raised.push_back(on ? "sound on" : "sound off"); });
  PersistentData::LoadInitialStates();
  // Music is announced before sound, whatever the order of subscription.
  EXPECT_EQ(raised, (std::vector<std::string>{"music on", "sound on"}));
  PersistentData::ClearStateChangedReferences();
  EXPECT_FALSE(PersistentData::OnMusicStateChanged.HasHandlers());
  EXPECT_FALSE(PersistentData::OnSoundStateChanged.HasHandlers());
}

TEST_F(PersistentDataTest, PlayerNameLosesEveryBlank) {
  std::vector<std::string> raised;
  PersistentData::OnNameChanged.Add([&](const std::string& n) { raised.push_back(n); });
  PersistentData::SavePlayerName("  Big \t Bad  Wolf ");
  EXPECT_EQ(PersistentData::LoadPlayerName(), "BigBadWolf");
  // An empty name does not erase the stored one. The old name is stripped of its blanks, saved
  // again and announced, so subscribers get "OldName".
  store.SetString("PLAYER_NAME", " Old Name ");
  PersistentData::SavePlayerName("");
  EXPECT_EQ(PersistentData::LoadPlayerName(), "OldName");
  EXPECT_EQ(raised, (std::vector<std::string>{"BigBadWolf", "OldName"}));
}

TEST_F(PersistentDataTest, RecordsUnderAMissingKeyReadAsZero) {
  store.SetString("LEVEL_DATA", R"({"levelIndex":5,"playedLevels":[35]})");
  auto saved = PersistentData::LoadJsonData<LevelRecord>("LEVEL_DATA");
  EXPECT_EQ(saved.levelIndex, 5);
  EXPECT_EQ(saved.playedLevels, std::vector<int>{35});
  // A missing key gives a record with its default values, so a caller cannot tell it from a saved
  // record of zeros.
  auto missing = PersistentData::LoadJsonData<LevelRecord>("NOT_THERE");
  EXPECT_EQ(missing.levelIndex, 0);
  EXPECT_TRUE(missing.playedLevels.empty());

  saved.levelIndex = 6;
  PersistentData::SaveJsonData(saved, "LEVEL_DATA");
  EXPECT_EQ(store.GetString("LEVEL_DATA", ""), R"({"levelIndex":6,"playedLevels":[35]})");
}

}  // namespace
}  // namespace game
