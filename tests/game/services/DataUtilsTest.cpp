/*
 * Checks the DataUtils helpers that parse JSON lists, read the device clock, truncate floats and
 * log sequences. A log sink set up for each test collects level and message in a vector, so
 * warnings and printed lines can be compared as exact text. The sink and the clock source are set
 * through static calls and outlive a test, so tear-down puts the earlier sink back and clears the
 * source.
 */
#include <gtest/gtest.h>

#include "engine/platform/DeviceClock.h"
#include "game/services/DataUtils.h"

namespace game {
namespace {

class DataUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
      logged.push_back({level, m});
    });
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink);
    engine::DeviceClock::SetSource(nullptr);
  }
  std::vector<std::pair<engine::LogLevel, std::string>> logged;
  engine::Log::Sink previousSink;
};

struct ArrayCase {
  const char* json;
  const char* defaultValue;
  std::vector<int> expected;
  const char* warning;  // nullptr: nothing logged
};

TEST_F(DataUtilsTest, JsonWrapFromJson) {
  // The default replaces the list only when parsing fails. An empty array, an empty string and an
  // object without "array" give an empty list and no warning, even though the default is [4].
  const ArrayCase cases[] = {
      {"[1,2,3]", "", {1, 2, 3}, nullptr},
      {R"({"array":[1,2,3]})", "", {1, 2, 3}, nullptr},
      {" [ 6, 9, 12 ] ", "[4]", {6, 9, 12}, nullptr},
      {"[]", "[4]", {}, nullptr},
      {"", "[4]", {}, nullptr},
      {"{}", "[4]", {}, nullptr},
      {"[1,2", "[4]", {4}, "Failed To parse [1,2, with default [4]"},
      {"[1,2", "", {}, "Failed To parse [1,2, with default "},
      {"[1,\"a\"]", "[4]", {4}, "Failed To parse [1,\"a\"], with default [4]"},
      {"[1.5]", "[4]", {4}, "Failed To parse [1.5], with default [4]"},
      {"[99999999999]", "", {}, "Failed To parse [99999999999], with default "},
      {"nope", "nope either", {}, "Failed To parse nope either, with default "},
  };
  for (const auto& c : cases) {
    logged.clear();
    EXPECT_EQ(DataUtils::JsonWrap<int>::FromJson(c.json, c.defaultValue), c.expected) << c.json;
    if (c.warning) {
      ASSERT_FALSE(logged.empty()) << c.json;
      EXPECT_EQ(logged.front().first, engine::LogLevel::Warning);
      // In the "nope" row the last message names the default as the text that failed, because the
      // default cannot be parsed either; hence back() is compared, not front().
      EXPECT_EQ(logged.back().second, c.warning);
    } else {
      EXPECT_TRUE(logged.empty()) << c.json;
    }
  }
}

TEST_F(DataUtilsTest, JsonWrapReadsStrings) {
  EXPECT_EQ(DataUtils::JsonWrap<std::string>::FromJson(R"(["Can1","Can2"])", "[]"),
            (std::vector<std::string>{"Can1", "Can2"}));
  // A number is not converted to a string, so the list falls back to the default [].
  EXPECT_TRUE(DataUtils::JsonWrap<std::string>::FromJson("[1]", "[]").empty());
}

TEST_F(DataUtilsTest, TimestampCountsWholeSecondsSinceTheEpoch) {
  using namespace std::chrono;
  // 100,999 ms is 100.999 s; the expected 100 shows that the fraction is dropped, where rounding
  // would give 101.
  engine::DeviceClock::SetSource([] { return system_clock::time_point(milliseconds(100'999)); });
  EXPECT_EQ(DataUtils::GetTimestamp(), 100);
  engine::DeviceClock::SetSource(
      [] { return system_clock::time_point(seconds(1'700'000'000) + milliseconds(999)); });
  EXPECT_EQ(DataUtils::GetTimestamp(), 1'700'000'000);
}

TEST_F(DataUtilsTest, TruncateFloatDropsDigitsTowardZero) {
  EXPECT_FLOAT_EQ(DataUtils::TruncateFloat(0.12389f, 3), 0.123f);
  EXPECT_FLOAT_EQ(DataUtils::TruncateFloat(-0.12389f, 3), -0.123f);
  // Nothing is to be dropped here; a result of 0.299 from float error would fail.
  EXPECT_FLOAT_EQ(DataUtils::TruncateFloat(0.3f, 3), 0.3f);
  EXPECT_FLOAT_EQ(DataUtils::TruncateFloat(2.99f, 0), 2.f);
}

TEST_F(DataUtilsTest, LogEnumerableEndsEveryElementWithComma) {
  DataUtils::LogEnumerable("Levels: ", std::vector<int>{3, 5});
  DataUtils::LogEnumerable(std::vector<std::string>{"a"});
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].second, "Levels: 3, 5, ");
  EXPECT_EQ(logged[1].second, "a, ");
}

}  // namespace
}  // namespace game
