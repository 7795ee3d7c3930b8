/*
 * Tests how the next can to unlock is chosen and how the list of recently given cans is kept. A
 * test fills an Input with the can lists, the starting can, an ownership check and an index
 * picker, so the outcome does not depend on chance. PossibleChoices repeats Choose with many
 * indexes to collect what the random branch can yield.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/economy/CanUnlockChoice.h"

namespace game {
namespace {

// Numbering starts at zero, so Cans(6, "a") gives a0 to a5 and the sixth can is a5.
std::vector<std::string> Cans(int count, const std::string& prefix = "can") {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// Every can the random branch can give, trying each index of what remains.
std::set<std::string> PossibleChoices(CanUnlockChoice::Input input) {
  std::set<std::string> seen;
  // The modulo below maps 64 picks onto all indexes as long as there are at most 64 candidates;
  // the inputs here have ten or fewer.
  for (int pick = 0; pick < 64; ++pick) {
    input.pickIndex = [pick](int count) { return pick % count; };
    if (auto result = CanUnlockChoice::Choose(input)) seen.insert(result->can);
  }
  return seen;
}

// Ten random cans: a0 to a5 on the first page, then b0 to b3. The starting can a0 is also the only
// unlocked one.
CanUnlockChoice::Input TwoPages() {
  CanUnlockChoice::Input input;
  input.firstRandomPage = Cans(6, "a");
  input.randomCans = input.firstRandomPage;
  for (const auto& can : Cans(4, "b")) input.randomCans.push_back(can);
  input.startingCan = "a0";
  input.isUnlocked = [](const std::string& name) { return name == "a0"; };
  return input;
}

TEST(CanUnlockChoice, TheFirstCanIsTheSixthOfTheFirstRandomPage) {
  CanUnlockChoice::Input input = TwoPages();
  input.pickIndex = [](int) { return 0; };
  auto result = CanUnlockChoice::Choose(input);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->can, "a5");
}

TEST(CanUnlockChoice, TheFirstCanRuleStepsAsideWhenItCannotApply) {
  struct Case {
    const char* what;
    int numCansSeen;
    int firstPageSize;
    bool sixthOwned;
  };
  // Each case breaks one condition of the rule: no can seen yet, at least six cans on the first
  // page, and the sixth not owned.
  for (Case c : {Case{"a can was seen", 1, 6, false}, Case{"five cans on the page", 0, 5, false},
                 Case{"the sixth is owned", 0, 6, true}}) {
    SCOPED_TRACE(c.what);
    CanUnlockChoice::Input input = TwoPages();
    input.numCansSeen = c.numCansSeen;
    input.firstRandomPage = Cans(c.firstPageSize, "a");
    input.isUnlocked = [owned = c.sixthOwned](const std::string& name) {
      return owned && name == "a5";
    };
    // Taking the last candidate leads to b3, which the first-page rule could not return.
    input.pickIndex = [](int count) { return count - 1; };
    auto result = CanUnlockChoice::Choose(input);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->can, "b3");
  }
}

TEST(CanUnlockChoice, TheStartingCanIsChosenOnlyWhenNothingElseIsLeft) {
  CanUnlockChoice::Input input = TwoPages();
  input.numCansSeen = 3;
  EXPECT_FALSE(PossibleChoices(input).contains("a0"));

  // With a0 as the sole random can, leaving it out would leave nothing, so it is allowed back in.
  input.firstRandomPage = {"a0"};
  input.randomCans = {"a0"};
  EXPECT_EQ(PossibleChoices(input), std::set<std::string>{"a0"});
}

TEST(CanUnlockChoice, RecentCansAreLeftOutWhileOthersRemain) {
  CanUnlockChoice::Input input;
  input.numCansSeen = 2;
  input.randomCans = {"s", "x", "y", "z"};
  input.startingCan = "s";
  // The empty entry is an unused slot and matches no can. Removing x and y as recent and s as the
  // starting can leaves z.
  input.recentCans = {"x", "", "y"};
  EXPECT_EQ(PossibleChoices(input), std::set<std::string>{"z"});

  // Now all cans but the starting one are recent. New choices go to the front, so z at the end was
  // given longest ago and is the one offered again.
  input.recentCans = {"x", "y", "z"};
  EXPECT_EQ(PossibleChoices(input), std::set<std::string>{"z"});
}

TEST(CanUnlockChoice, NoRandomCansMeansNoChoice) {
  CanUnlockChoice::Input input;
  input.startingCan = "s";
  EXPECT_FALSE(CanUnlockChoice::Choose(input));
}

TEST(CanUnlockChoice, TheRecentListKeepsAllButThreeCans) {
  struct Case {
    int cans;
    int length;
  };
  // The length is the number of cans minus three but at least 1: 20 gives 17, while 0, 1 and 4 all
  // give 1.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{20, 17}}) {
    SCOPED_TRACE(c.cans);
    EXPECT_EQ(CanUnlockChoice::RecentLength(c.cans), c.length);
  }
}

TEST(CanUnlockChoice, AChoiceGoesToTheFrontOfTheRecentList) {
  CanUnlockChoice::Input input;
  input.numCansSeen = 1;
  input.randomCans = Cans(6);
  input.recentCans = {"can0", "can1", "can2"};
  // The first three cans are recent, so index 0 of the remaining ones is can3.
  input.pickIndex = [](int) { return 0; };
  auto result = CanUnlockChoice::Choose(input);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->can, "can3");
  // Six cans allow a list of three, so can2 drops off the end.
  EXPECT_EQ(result->recentCans, (std::vector<std::string>{"can3", "can0", "can1"}));

  // PushRecent pads a short list with empty entries and cuts a long one to the given length.
  EXPECT_EQ(CanUnlockChoice::PushRecent("n", {}, 3), (std::vector<std::string>{"n", "", ""}));
  EXPECT_EQ(CanUnlockChoice::PushRecent("n", {"o"}, 1), (std::vector<std::string>{"n"}));
}

TEST(CanUnlockChoice, RecentListTextFormat) {
  EXPECT_EQ(CanUnlockChoice::FormatRecent({"Can Red", "Blue", ""}), R"(["Can Red","Blue",""])");
  EXPECT_EQ(CanUnlockChoice::FormatRecent({}), "[]");
  EXPECT_EQ(CanUnlockChoice::ParseRecent(R"(["Can Red","Blue",""])"),
            (std::vector<std::string>{"Can Red", "Blue", ""}));
  EXPECT_TRUE(CanUnlockChoice::ParseRecent("[]").empty());
}

TEST(CanUnlockChoice, AnUnreadableRecentListReadsAsEmptyWithAWarning) {
  std::vector<std::string> logged;
  // The sink captures a local vector, so the previous sink has to be put back before this test
  // returns.
  auto previous = engine::Log::SetSink(
      [&](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  EXPECT_TRUE(CanUnlockChoice::ParseRecent("[\"broken").empty());
  engine::Log::SetSink(previous);
  EXPECT_FALSE(logged.empty());
}

}  // namespace
}  // namespace game
