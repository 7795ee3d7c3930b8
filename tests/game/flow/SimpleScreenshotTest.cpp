/*
 * Checks how a picture's name is made from a time and how a press of the z key becomes a capture
 * request. The first test passes fixed local times straight to the name function. The second runs
 * a play world whose capture service points at a scratch folder, sends key events through the
 * input service and takes the waiting request out again. It then writes the picture file itself,
 * because the search for a free name depends on what is on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/app/ScreenCapture.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/flow/SimpleScreenshot.h"
#include "game/play/PlayWorld.h"
#include "support/ScratchFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The C time fields count years from 1900 and months from 0, so March 2026 goes in as 126 and 2.
// Reading them as local time keeps the expected names the same in any time zone.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
  // give a time one hour off where it does.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(SimpleScreenshot, FileNameIsTheLocalDateAndTimeOnATwelveHourClock) {
  struct Case {
    int hour;
    const char* name;
  };
  // Hour 15 becomes 03, while 0 and 12 both become 12. The name has no morning or afternoon mark,
  // so midnight and noon of one day share a name.
  for (const Case& c : {Case{15, "Screenshot_06-03-2026-03-04-05.png"},
                        Case{0, "Screenshot_06-03-2026-12-04-05.png"},
                        Case{12, "Screenshot_06-03-2026-12-04-05.png"},
                        Case{9, "Screenshot_06-03-2026-09-04-05.png"}})
    EXPECT_EQ(SimpleScreenshot::FileName(LocalTime(2026, 3, 6, c.hour, 4, 5)), c.name) << c.hour;
}

TEST(SimpleScreenshot, TheKeyCapturesIntoTheScreenshotsFolderWithoutReplacingAPicture) {
  PlayWorld play;
  const fs::path folder = testing_support::ScratchFolder("snip-simple-screenshot") / "shots";
  engine::ScreenCapture& capture = play.world.service<engine::ScreenCapture>();
  capture.folder = folder.string();
  engine::Input& input = play.world.service<engine::Input>();
  play.world.CreateGameObject("DevTools")->AddComponent<SimpleScreenshot>();

  // A frame runs after each event, so the key is seen down in one frame and up in a later one.
  auto press = [&] {
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::KeyDown;
    key.key = 'z';
    input.HandleEvent(key);
    play.Frames(1);
    key.type = engine::InputEvent::Type::KeyUp;
    input.HandleEvent(key);
    play.Frames(1);
  };
  press();
  std::optional<engine::ScreenCapture::Request> first = capture.Take();
  ASSERT_TRUE(first);
  EXPECT_EQ(fs::path(first->path).parent_path(), folder / "screenshots");
  EXPECT_TRUE(fs::is_directory(folder / "screenshots"));
  EXPECT_EQ(first->superSize, 1);
  EXPECT_TRUE(
      std::count(play.logged.begin(), play.logged.end(), "Took screenshot: " + first->path));

  // The app wrote it; a second picture in the same second gets a name of its own.
  std::ofstream(first->path) << "png";
  // The file now exists under this very name, so the suffix _2 has to go before the extension.
  const std::string second = SimpleScreenshot::FreePath((folder / "screenshots").string(),
                                                        fs::path(first->path).filename().string());
  EXPECT_NE(second, first->path);
  EXPECT_EQ(fs::path(second).stem().string(), fs::path(first->path).stem().string() + "_2");
  fs::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace game
