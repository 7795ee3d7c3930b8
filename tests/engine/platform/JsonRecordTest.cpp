/*
 * Converts plain structs to JSON text and back and checks the values along with the list of
 * problems reported. Sample and Inner name their fields in describe, and the same describe serves
 * both directions, so a struct states its layout once. FromText starts from a zero record and
 * Apply changes the record it is given; both collect problems for members that do not fit and
 * carry on with the rest. Many tests start from Filled, so that a field that was not reset would
 * stand out.
 */
#include <gtest/gtest.h>

#include "engine/platform/JsonRecord.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {

struct Inner {
  int count = 0;
  void describe(FieldVisitor& v) { v.field("count", count); }
};

struct Sample {
  int levelIndex = 0;
  float fill = 0;
  bool flag = false;
  std::string name;
  std::vector<int> ids;
  Inner inner;
  std::vector<Inner> items;
  // The order of these calls is the order of the members in the written text.
  void describe(FieldVisitor& v) {
    v.field("levelIndex", levelIndex);
    v.field("fill", fill);
    v.field("flag", flag);
    v.field("name", name);
    v.field("ids", ids);
    v.field("inner", inner);
    v.field("items", items);
  }
};

// Each field gets a value other than zero, so a test can tell a field that was reset from one that
// was never touched.
Sample Filled() {
  Sample s;
  s.levelIndex = 7;
  s.fill = 0.05f;
  s.flag = true;
  s.name = "can";
  s.ids = {3, 5};
  s.inner.count = 2;
  s.items = {Inner{1}, Inner{4}};
  return s;
}

TEST(JsonRecordTest, WritesMembersInDeclarationOrder) {
  // The float 0.05f is written as 0.05 and not as 0.0500000007, the value it has when widened to
  // double.
  EXPECT_EQ(JsonRecord::ToText(Filled()),
            R"({"levelIndex":7,"fill":0.05,"flag":true,"name":"can","ids":[3,5],)"
            R"("inner":{"count":2},"items":[{"count":1},{"count":4}]})");
}

TEST(JsonRecordTest, RoundTripsEveryKind) {
  Sample read = Filled();
  read.fill = 0.3f;
  std::vector<std::string> problems;
  Sample back;
  ASSERT_TRUE(JsonRecord::FromText(JsonRecord::ToText(read), back, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(back.levelIndex, 7);
  // The comparison is exact, so the written digits have to be enough to give back the same float.
  EXPECT_EQ(back.fill, 0.3f);
  EXPECT_EQ(back.ids, (std::vector<int>{3, 5}));
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[1].count, 4);
  EXPECT_EQ(back.inner.count, 2);
}

TEST(JsonRecordTest, AbsentMembersReadAsZeroAndUnknownOnesAreIgnored) {
  Sample record = Filled();
  std::vector<std::string> problems;
  ASSERT_TRUE(
      JsonRecord::FromText(R"({"name":"x","unknown":[1,2],"levelIndex":3})", record, problems));
  EXPECT_TRUE(problems.empty());
  // Members are matched by name, so their order in the text does not matter.
  EXPECT_EQ(record.levelIndex, 3);
  EXPECT_EQ(record.name, "x");
  EXPECT_EQ(record.fill, 0.f);
  EXPECT_FALSE(record.flag);
  EXPECT_TRUE(record.ids.empty());
  EXPECT_EQ(record.inner.count, 0);
  EXPECT_TRUE(record.items.empty());
}

TEST(JsonRecordTest, WrongKindsAreReportedAndReadAsZero) {
  Sample record = Filled();
  std::vector<std::string> problems;
  JsonRecord::FromText(
      R"({"levelIndex":"7","fill":true,"flag":1,"ids":[1,"a"],"inner":[],"name":4,)"
      R"("items":[{"count":2.5},3]})",
      record, problems);
  EXPECT_EQ(record.levelIndex, 0);
  EXPECT_EQ(record.fill, 0.f);
  EXPECT_FALSE(record.flag);
  // A list keeps its elements of the right kind.
  EXPECT_EQ(record.ids, (std::vector<int>{1}));
  EXPECT_EQ(record.name, "");
  // The 3 is not an object, yet it still takes a place in the list, unlike the "a" that is dropped
  // from ids.
  ASSERT_EQ(record.items.size(), 2u);
  EXPECT_EQ(record.items[0].count, 0);
  // One problem each for levelIndex, fill, flag, ids, inner and name, one for the count of the
  // first item and one for the second item.
  EXPECT_EQ(problems.size(), 8u);
}

TEST(JsonRecordTest, ListWithNoFittingElementIsRejectedAndBoundsAreKept) {
  struct Case {
    std::string text;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"ids":["a",null]})", "ids: "},
      {R"({"ids":)" + std::string(200, '[') + std::string(200, ']') + "}",
       "nested deeper than 100 levels"},
  };
  for (const Case& c : cases) {
    Sample record = Filled();
    std::vector<std::string> problems;
    JsonRecord::FromText(c.text, record, problems);
    EXPECT_TRUE(record.ids.empty()) << c.text.substr(0, 40);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
}

TEST(JsonRecordTest, IntegerOutOfRangeIsRejected) {
  Sample record;
  std::vector<std::string> problems;
  // 10000000000 is valid JSON but more than 2147483647, the largest int. The field stays zero
  // instead of taking the low bits.
  JsonRecord::FromText(R"({"levelIndex":10000000000})", record, problems);
  EXPECT_EQ(record.levelIndex, 0);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "levelIndex: out of range");
}

TEST(JsonRecordTest, NumbersTooLargeForTheirFieldAreRejected) {
  struct Case {
    const char* text;
    std::vector<int> ids;
    const char* problem;
  };
  // A conversion of such a number would be undefined; one bad element drops only itself.
  const Case cases[] = {
      {R"({"ids":[3,68888888888888888883,4]})", {3, 4}, "ids: dropped 1 element"},
      {R"({"ids":[3,4294967296,4]})", {3, 4}, "ids: dropped 1 element"},
      {R"({"ids":[-1e300]})", {}, "ids: out of range"},
      {R"({"fill":1e39})", {}, "fill: out of range"},
  };
  for (const Case& c : cases) {
    Sample record;
    std::vector<std::string> problems;
    JsonRecord::FromText(c.text, record, problems);
    EXPECT_EQ(record.ids, c.ids) << c.text;
    EXPECT_EQ(record.fill, 0.0f) << c.text;
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
}

TEST(JsonRecordTest, TextThatIsNoObjectGivesTheZeroRecord) {
  Sample record = Filled();
  std::vector<std::string> problems;
  // The text breaks off after the colon. The result is false, and the record is still cleared, so
  // no old values remain.
  EXPECT_FALSE(JsonRecord::FromText("{\"levelIndex\":", record, problems));
  EXPECT_EQ(record.levelIndex, 0);
  EXPECT_EQ(record.name, "");
}

TEST(JsonRecordTest, ApplyKeepsFieldsWithoutMembers) {
  Sample record = Filled();
  std::vector<std::string> problems;
  JsonRecord::Apply(nlohmann::ordered_json::parse(R"({"levelIndex":9,"name":5})"), record,
                    problems);
  EXPECT_EQ(record.levelIndex, 9);
  // A member of the wrong kind leaves the existing value in place and is reported, whereas
  // FromText would leave the field empty.
  EXPECT_EQ(record.name, "can");
  EXPECT_EQ(record.fill, 0.05f);
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace engine
