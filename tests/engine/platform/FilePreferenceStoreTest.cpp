/*
 * Exercises a key-value store that keeps its data in prefs.json, mostly by comparing what the
 * store returns with what is on disk. The fixture gives each test an empty scratch folder and
 * records log messages; tests then place a file there, open a store on it, change keys and call
 * Flush or close the store before reading the file back. Other files in the folder matter too:
 * prefs.json.tmp is where a write is prepared, and prefs.json.corrupt is where content that cannot
 * be used is moved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FilePreferenceStore.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::ScratchFolder("snip-prefs");
    // A run that was cut short may have left files here, and the store would load them as saved
    // data.
    fs::remove_all(dir);
    previousSink = Log::SetSink([this](LogLevel level, const std::string& m) {
      logged.push_back({level, m});
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed, or
    // later messages would reach a dead object.
    Log::SetSink(previousSink);
    fs::remove_all(dir);
  }
  void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given, which the tests on exact content rely on. The
    // temporary stream closes at the end of the statement, so the file is complete when a store
    // opens it.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool LoggedWarningContaining(const std::string& part) const {
    for (const auto& [level, message] : logged)
      if (level == LogLevel::Warning && message.find(part) != std::string::npos) return true;
    return false;
  }
  fs::path prefs() const { return dir / "prefs.json"; }

  fs::path dir;
  std::vector<std::pair<LogLevel, std::string>> logged;
  Log::Sink previousSink;
};

TEST_F(FilePreferenceStoreTest, EveryWriteReachesTheFileOnceFlushed) {
  {
    FilePreferenceStore store(dir);
    store.SetInt("SOUND", 1);
    store.SetString("PLAYER_NAME", "Ann");
    // Writes reach the disk with a delay, so the file may be read only after Flush.
    store.Flush();
    auto onDisk = nlohmann::json::parse(ReadFile(prefs()));
    EXPECT_EQ(onDisk["SOUND"], 1);
    EXPECT_EQ(onDisk["PLAYER_NAME"], "Ann");
    store.DeleteKey("SOUND");
    store.Flush();
    EXPECT_FALSE(nlohmann::json::parse(ReadFile(prefs())).contains("SOUND"));
  }
  // The first store is closed by now, so these values can come only from the file.
  FilePreferenceStore reopened(dir);
  EXPECT_FALSE(reopened.HasKey("SOUND"));
  EXPECT_EQ(reopened.GetString("PLAYER_NAME", ""), "Ann");
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

// Play does not wait for the disk, so a burst of changes may reach it as fewer writes; what is on
// disk once the store has gone is always the last state.
TEST_F(FilePreferenceStoreTest, TheLastOfManyChangesIsOnDiskWhenTheStoreCloses) {
  {
    FilePreferenceStore store(dir);
    // Flush is not called here: closing the store at the end of the scope has to bring the final
    // state to disk by itself.
    for (int i = 1; i <= 200; ++i) store.SetInt("LEVEL", i);
    store.SetString("PLAYER_NAME", "Bo");
  }
  auto onDisk = nlohmann::json::parse(ReadFile(prefs()));
  EXPECT_EQ(onDisk["LEVEL"], 200);
  EXPECT_EQ(onDisk["PLAYER_NAME"], "Bo");
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(FilePreferenceStoreTest, KeysKeepTheirKindAndOrder) {
  FilePreferenceStore store(dir);
  store.SetString("B", "text");
  store.SetInt("A", -7);
  // A key read as the wrong kind gives the caller's default and keeps its stored value, as the
  // next read of A as a number shows.
  EXPECT_EQ(store.GetInt("B", 5), 5);
  EXPECT_EQ(store.GetString("A", "none"), "none");
  EXPECT_EQ(store.GetInt("A", 0), -7);
  store.Flush();
  // The whole text is compared: keys in the order they were first set and not sorted, an indent of
  // two spaces and a final newline.
  EXPECT_EQ(ReadFile(prefs()), "{\n  \"B\": \"text\",\n  \"A\": -7\n}\n");
}

TEST_F(FilePreferenceStoreTest, ValuesOfTheWrongKindReadAsTheDefaultWithOneWarningPerKey) {
  WriteFile(prefs(), R"({"SOUND": "loud", "LEVEL_DATA": 5, "HAPTIC": 1e12, "GEMS": 3,
                         "BIG": 3000000000, "LOW": -3000000000, "EDGE": -2147483648})");
  FilePreferenceStore store(dir);
  // The second pass repeats the same reads to show that a key warns once: five bad keys give five
  // warnings, not ten.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(store.GetInt("SOUND", 1), 1);
    EXPECT_EQ(store.GetString("LEVEL_DATA", "{}"), "{}");
    EXPECT_EQ(store.GetInt("HAPTIC", 0), 0);
    EXPECT_EQ(store.GetInt("GEMS", 0), 3);
    EXPECT_EQ(store.GetInt("BIG", 7), 7);
    EXPECT_EQ(store.GetInt("LOW", 7), 7);
    // This is the lowest value an int can hold, so it is accepted while -3000000000 is not. It is
    // written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(store.GetInt("EDGE", 7), -2147483647 - 1);
  }
  ASSERT_EQ(logged.size(), 5u);
  EXPECT_TRUE(LoggedWarningContaining("Saved key BIG does not hold a whole number in range"));
  EXPECT_TRUE(LoggedWarningContaining("Saved key LOW does not hold a whole number in range"));
  EXPECT_TRUE(LoggedWarningContaining("Saved key SOUND does not hold a whole number"));
  EXPECT_TRUE(LoggedWarningContaining("Saved key LEVEL_DATA does not hold text"));
  EXPECT_TRUE(LoggedWarningContaining("Saved key HAPTIC does not hold a whole number"));
}

TEST_F(FilePreferenceStoreTest, LeftoverTemporaryFileOfAnInterruptedWriteIsDiscarded) {
  WriteFile(prefs(), R"({"SOUND": 0, "LEVEL_DATA": "{\"levelIndex\":4}"})");
  // The half-written file holds a different SOUND, so reading 0 below proves that the finished
  // file was used.
  WriteFile(dir / "prefs.json.tmp", R"({"SOUND": 1, "LEVEL_DA)");
  FilePreferenceStore store(dir);
  EXPECT_EQ(store.GetInt("SOUND", 1), 0);
  EXPECT_EQ(store.GetString("LEVEL_DATA", ""), "{\"levelIndex\":4}");
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
  EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
}

TEST_F(FilePreferenceStoreTest, FailedWriteLeavesTheOldFileWhole) {
  WriteFile(prefs(), R"({"SOUND": 0})");
  // The store must be opened before the obstacle is put in place, since opening clears away a
  // leftover temporary file.
  FilePreferenceStore store(dir);
  // A directory in the temporary file's place makes the write fail before the rename.
  fs::create_directories(dir / "prefs.json.tmp");
  store.SetInt("SOUND", 1);
  store.Flush();
  // The running game keeps the new value in memory even though the file still holds the old one.
  EXPECT_EQ(store.GetInt("SOUND", 0), 1);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(prefs()))["SOUND"], 0);
  bool loggedError = false;
  for (const auto& [level, message] : logged)
    loggedError |= level == LogLevel::Error && message.find("Could not save") != std::string::npos;
  EXPECT_TRUE(loggedError);
}

TEST_F(FilePreferenceStoreTest, UnreadableFileIsKeptAndNothingIsSavedOverIt) {
  // A directory in the file's place opens but cannot be read, as an I/O error would.
  fs::create_directories(prefs());
  WriteFile(prefs() / "inside", "progress");
  FilePreferenceStore store(dir);
  // Content that cannot be read may still be good progress, so saving is turned off for this store
  // instead of moving the file aside as is done for corrupt text. Changes then last in memory
  // alone.
  EXPECT_FALSE(store.saving());
  store.SetInt("SOUND", 0);
  EXPECT_EQ(store.GetInt("SOUND", 1), 0);
  EXPECT_TRUE(fs::is_directory(prefs()));
  EXPECT_EQ(ReadFile(prefs() / "inside"), "progress");
  EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
  bool said = false;
  for (const auto& [level, message] : logged)
    said |= level == LogLevel::Error && message.find("cannot be read") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(FilePreferenceStoreTest, BytesThatAreNotUtf8AreReplacedAndTheRestIsKept) {
  WriteFile(prefs(), "{\"PLAYER_NAME\": \"An\xffn\", \"SOUND\": 0}");
  FilePreferenceStore store(dir);
  // The single byte 0xFF becomes U+FFFD, the replacement character, which takes the three bytes EF
  // BF BD in UTF-8. The letters around it survive.
  EXPECT_EQ(store.GetString("PLAYER_NAME", ""), "An\xEF\xBF\xBDn");
  EXPECT_EQ(store.GetInt("SOUND", 1), 0);
  EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
  EXPECT_TRUE(LoggedWarningContaining("not UTF-8"));
  // A bad byte set by the game itself is written replaced rather than failing the save.
  store.SetString("PLAYER_NAME", "B\xfe");
  store.Flush();
  FilePreferenceStore reopened(dir);
  EXPECT_EQ(reopened.GetString("PLAYER_NAME", ""), "B\xEF\xBF\xBD");
  EXPECT_EQ(reopened.GetInt("SOUND", 1), 0);
}

// The name becomes part of the test's name, so it may contain only letters, digits and
// underscores.
struct CorruptCase {
  const char* name;
  std::string text;
};

std::string Repeated(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// Builds an object with distinct keys, for example {"k0":0,"k1":0} for a count of 2. The comma
// goes before each key except the first.
std::string ManyKeys(int count) {
  std::string out = "{";
  for (int i = 0; i < count; ++i) out += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  return out + "}";
}

class CorruptPreferenceFileTest : public FilePreferenceStoreTest,
                                  public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPreferenceFileTest, IsMovedAsideAndTheGameStartsFromDefaults) {
  WriteFile(prefs(), GetParam().text);
  FilePreferenceStore store(dir);
  EXPECT_FALSE(store.HasKey("SOUND"));
  EXPECT_EQ(store.GetInt("SOUND", 1), 1);
  EXPECT_FALSE(fs::exists(prefs()));
  // The old content must be kept byte for byte, so that it can still be recovered by hand.
  EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), GetParam().text);
  EXPECT_TRUE(LoggedWarningContaining("prefs.json.corrupt"));

  // With the bad file out of the way, saving works as usual and creates a new prefs.json.
  store.SetInt("SOUND", 0);
  store.Flush();
  FilePreferenceStore reopened(dir);
  EXPECT_EQ(reopened.GetInt("SOUND", 1), 0);
}

// Besides broken syntax, the cases include JSON that is well formed but too deep, too large or too
// rich in keys. 5 << 20 is 5,242,880 characters in a single value.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CorruptPreferenceFileTest,
    ::testing::Values(CorruptCase{"Truncated", R"({"SOUND": 0, "MUSIC": 1, "LEV)"},
                      CorruptCase{"Empty", ""}, CorruptCase{"Garbage", "\x01\x02 not json"},
                      CorruptCase{"ArrayInsteadOfObject", "[1, 2, 3]"},
                      // Copying or printing this depth overflowed the stack.
                      CorruptCase{"NestedTooDeep", "{\"LEVEL_DATA\":" + Repeated("[", 100000) +
                                                       Repeated("]", 100000) + "}"},
                      // The ordered object's insert is linear: millions of keys took hours.
                      CorruptCase{"TooManyKeys", ManyKeys(1001)},
                      CorruptCase{"TooLarge",
                                  "{\"PLAYER_NAME\":\"" + std::string(5 << 20, 'a') + "\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
