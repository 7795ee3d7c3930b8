/*
 * Checks Options::Parse, a single call from argument list to an optional Options: either the
 * parsed values come back, or nothing does and the error text gives the reason.
 */
#include <gtest/gtest.h>

#include "engine/app/Options.h"

namespace engine {
namespace {

TEST(OptionsTest, ParsesEveryOption) {
  std::string error;
  auto o =
      Options::Parse({"--data-dir", "D", "--headless", "--frames", "300", "--screenshot", "s.png",
                      "--size", "1080x2340", "--remote-config", "r.json", "--ads", "ready-after:5",
                      "--input", "i.json", "--autoplay", "15", "--lang", "de", "--dev"},
                     error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->dataDir, "D");
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 300);
  EXPECT_EQ(o->screenshot, "s.png");
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 2340);
  EXPECT_EQ(o->remoteConfig, "r.json");
  // The mode stays the text it was given, yet its number is checked while parsing: ready-after:x
  // is refused in the next test.
  EXPECT_EQ(o->ads, "ready-after:5");
  EXPECT_EQ(o->inputScript, "i.json");
  EXPECT_EQ(o->autoplay, 15);
  EXPECT_EQ(o->lang, "de");
  EXPECT_TRUE(o->dev);
}

TEST(OptionsTest, RejectsBadValuesWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* mention;
  };
  // The expected part is the option's name or the offending value. Whole numbers can be refused
  // too, when out of range: 0 for --frames and --solve, -1 for --autoplay.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12abc"}, "12abc"},
      {{"--size", "540"}, "--size"},
      {{"--size", "0x100"}, "--size"},
      {{"--ads", "sometimes"}, "sometimes"},
      {{"--ads", "ready-after:x"}, "ready-after:x"},
      {{"--autoplay", "-1"}, "--autoplay"},
      {{"--solve", "0"}, "--solve"},
      {{"--solve", "three"}, "three"},
      {{"--sheet"}, "--sheet needs a value"},
      {{"--bogus"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Options::Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
