/*
 * Checks the engine's options as registered on a CommandLine: accepted values, refused values with
 * their messages, and options that a game adds to the same parser. The first two tests go through
 * a helper that builds a new parser on each call, so no value carries over between cases. The last
 * one keeps the parser itself, because it also reads the usage text.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/app/Options.h"

namespace engine {
namespace {

// Register has to come before Parse, which writes into the registered options. On failure the
// options are dropped and the caller is left with the error text.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
  Options options;
  CommandLine commandLine;
  options.Register(commandLine);
  if (!commandLine.Parse(args, error)) return std::nullopt;
  return options;
}

TEST(CommandLineTest, ParsesEveryEngineOption) {
  std::string error;
  auto o =
      Parse({"--data-dir", "D", "--headless", "--frames", "300", "--screenshot", "s.png", "--size",
             "1080x2340", "--remote-config", "r.json", "--input", "i.json", "--lang", "de"},
            error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->dataDir, "D");
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 300);
  EXPECT_EQ(o->screenshot, "s.png");
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 2340);
  EXPECT_EQ(o->remoteConfig, "r.json");
  EXPECT_EQ(o->inputScript, "i.json");
  EXPECT_EQ(o->lang, "de");
}

TEST(CommandLineTest, RejectsBadValuesWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    // Just a part of the message, so the wording around it can change.
    const char* mention;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"}, {{"--frames", "0"}, "--frames"},
      {{"--frames", "12abc"}, "12abc"},         {{"--size", "540"}, "--size"},
      {{"--size", "0x100"}, "--size"},          {{"--bogus"}, "unknown option '--bogus'"},
      // An empty folder once silently meant the default one.
      {{"--data-dir", ""}, "--data-dir needs a path, not an empty one"},
      {{"--remote-config", ""}, "--remote-config needs a path"},
      {{"--input", ""}, "--input needs a path"},
      {{"--screenshot", ""}, "--screenshot needs a path"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

TEST(CommandLineTest, OptionsAddedByTheGameParseAndShowInTheUsage) {
  Options options;
  CommandLine commandLine;
  options.Register(commandLine);
  bool verbose = false;
  std::string level;
  // The two locals are filled by Parse, not here, so they have to stay alive until it has run.
  commandLine.Flag("--verbose", "say more", verbose);
  commandLine.Text("--level", "NAME", "start at a level", level);
  std::string error;
  ASSERT_TRUE(commandLine.Parse({"--level", "7", "--headless", "--verbose"}, error)) << error;
  EXPECT_TRUE(verbose);
  EXPECT_EQ(level, "7");
  EXPECT_TRUE(options.headless);
  const std::string usage = commandLine.Usage("game");
  // With position 0, rfind can match only at the very start, which makes this a "starts with"
  // test.
  EXPECT_EQ(usage.rfind("usage: game [options]\n", 0), 0u);
  EXPECT_NE(usage.find("--level NAME"), std::string::npos);
  EXPECT_NE(usage.find("say more"), std::string::npos);
}

}  // namespace
}  // namespace engine
