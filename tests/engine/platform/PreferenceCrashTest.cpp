// A process saving preferences in a loop is killed at random moments; every restart must find
// the last whole file (the old state or the new one), never a torn, missing or moved-aside one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/FilePreferenceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Large enough that a kill often lands inside a write.
std::string Padding(int counter) {
  return std::string(48 * 1024, static_cast<char>('a' + counter % 26));
}

// Counts up from what is saved, one whole-file save per step, until killed.
[[noreturn]] void SaveForever(const fs::path& dir) {
  Log::SetSink([](LogLevel, const std::string&) {});
  FilePreferenceStore store(dir);
  for (int counter = store.GetInt("COUNTER", 0) + 1;; ++counter) {
    store.SetString("PADDING", Padding(counter));
    store.SetInt("COUNTER", counter);
  }
}

// SNIP_CRASH_KILLS sets the number of kills for longer runs.
int Kills() {
  const char* text = std::getenv("SNIP_CRASH_KILLS");
  return text ? std::max(1, std::atoi(text)) : 80;
}

TEST(PreferenceCrashTest, EveryKillLeavesTheOldOrTheNewFile) {
  // A kill tests the rename, not the disk: memory-backed files make saves fast, so more kills
  // land inside one.
  const fs::path base =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("snip_crash_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::vector<std::string> logged;
  auto previous = Log::SetSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
  {
    FilePreferenceStore seed(dir);
    seed.SetString("PADDING", Padding(0));
    seed.SetInt("COUNTER", 0);
  }
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> microseconds(0, 40000);
  int last = 0, advanced = 0;
  const int kills = Kills();
  for (int kill = 0; kill < kills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir);
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    logged.clear();
    FilePreferenceStore restarted(dir);
    ASSERT_FALSE(fs::exists(dir / "prefs.json.corrupt")) << "kill " << kill;
    ASSERT_TRUE(restarted.HasKey("COUNTER")) << "kill " << kill;
    const int counter = restarted.GetInt("COUNTER", -1);
    ASSERT_GE(counter, last) << "kill " << kill << ": an older state came back";
    // PADDING is saved first in each step, so it belongs to this counter or the next one.
    const std::string padding = restarted.GetString("PADDING", "");
    ASSERT_TRUE(padding == Padding(counter) || padding == Padding(counter + 1))
        << "kill " << kill << ": a torn file";
    advanced += counter > last;
    last = counter;
  }
  Log::SetSink(previous);
  // Kills that all land before the first save would prove nothing.
  EXPECT_GT(advanced, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
