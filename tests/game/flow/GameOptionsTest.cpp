/*
 * Checks how command-line arguments become game options: a fresh GameOptions registers its flags
 * on a CommandLine, and Parse then either fills that same object or returns false with a message.
 * Both objects are built anew for each parse, so no value carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/app/CommandLine.h"
#include "game/flow/GameOptions.h"

namespace game {
namespace {

TEST(GameOptionsTest, ParsesTheGameFlags) {
  GameOptions options;
  engine::CommandLine commandLine;
  options.Register(commandLine);
  std::string error;
  ASSERT_TRUE(
      commandLine.Parse({"--ads", "ready-after:5", "--autoplay", "15", "--levelcheck"}, error))
      << error;
  EXPECT_EQ(options.ads.ToString(), "ready-after:5");
  EXPECT_EQ(options.autoplay, 15);
  EXPECT_TRUE(options.levelcheck);
  EXPECT_FALSE(options.consentApplies) << "without --consent the SDK stand-in answers";
}

TEST(GameOptionsTest, ConsentTakesEitherAnswer) {
  for (const auto& [answer, applies] : {std::pair{"applies", true}, {"not-applicable", false}}) {
    GameOptions options;
    engine::CommandLine commandLine;
    options.Register(commandLine);
    std::string error;
    ASSERT_TRUE(commandLine.Parse({"--consent", answer}, error)) << error;
    // Comparing with an engaged optional also catches a flag that left the option unset, so "no
    // answer" cannot pass for "not-applicable", which has to be an explicit false.
    EXPECT_EQ(options.consentApplies, std::optional<bool>(applies)) << answer;
  }
}

TEST(GameOptionsTest, RejectsBadValuesWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* mention;
  };
  // A flag with nothing after it and a flag followed by an empty string are told apart: "--sheet"
  // alone needs a value, "--sheet" with "" needs a path.
  const Case cases[] = {
      {{"--ads", "sometimes"}, "sometimes"}, {{"--ads", "ready-after:x"}, "ready-after:x"},
      {{"--autoplay", "-1"}, "--autoplay"},  {{"--solve", "0"}, "--solve"},
      {{"--solve", "three"}, "three"},       {{"--picture-at", "-2"}, "--picture-at"},
      {{"--sheet"}, "--sheet needs a value"},
      {{"--consent", "maybe"}, "--consent takes applies or not-applicable, not 'maybe'"},
      {{"--sheet", ""}, "--sheet needs a path"},
      {{"--measure", ""}, "--measure needs a path"},
      {{"--level", ""}, "--level needs a path"},
      {{"--record", ""}, "--record needs a path"},
  };
  for (const Case& c : cases) {
    GameOptions options;
    engine::CommandLine commandLine;
    options.Register(commandLine);
    std::string error;
    EXPECT_FALSE(commandLine.Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace game
