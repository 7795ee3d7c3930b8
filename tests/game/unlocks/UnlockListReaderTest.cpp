/*
 * Feeds JSON to UnlockListReader and checks the list, the log or the error text that comes out.
 * The reader gets its skins from a loader function passed in, and AnySkin stands in for that
 * loader, so no skin files are needed. Two kinds of failure are told apart: a page skin that
 * cannot be loaded is logged and left out, while a malformed list or a bad starting skin throws
 * std::invalid_argument with the asset and member named. The last tests load the real unlock
 * assets and pin down their page layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/UnlockListReader.h"

namespace game {
namespace {

using nlohmann::json;

// Skins by name without skin files: every name loads unless it starts with "missing".
template <class T>
std::shared_ptr<T> AnySkin(const std::string& name) {
  // rfind with position 0 matches only at the start of the name, so it works as a prefix test. The
  // thrown text turns up again inside the reader's own log line or error, which is why the
  // expected strings contain it.
  if (name.rfind("missing", 0) == 0) throw std::invalid_argument("skin '" + name + "': no file");
  auto skin = std::make_shared<T>();
  skin->name = name;
  return skin;
}

// Lists are compared by name because AnySkin makes a new object on each call, so there is no
// pointer for a test to expect.
std::vector<std::string> Names(const std::vector<std::shared_ptr<VisualData>>& skins) {
  std::vector<std::string> names;
  names.reserve(skins.size());
  for (const auto& skin : skins) names.push_back(skin->name);
  return names;
}

class UnlockListReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& message) { logged.push_back(message); });
  }
  void TearDown() override { engine::Log::SetSink(previousSink); }
  UnlockList<BallVisualData> Read(const json& j) {
    // The path is just a label here, as the JSON is already parsed; it becomes the list's name and
    // the prefix of its messages.
    return UnlockListReader<BallVisualData>::Read(j, "unlocks/test.json", AnySkin<BallVisualData>);
  }
  // Turns the thrown error into text that can be compared. Input that is accepted gives "no
  // error", which matches no expected message and so fails the case. Other exception types are not
  // caught and fail the test by themselves.
  std::string ErrorOf(const json& j) {
    try {
      Read(j);
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return "no error";
  }
  std::vector<std::string> logged;
  engine::Log::Sink previousSink;
};

// Covers the defaults too: the second page has no type and becomes Blocked, and the entry without
// an id gets an empty one.
TEST_F(UnlockListReaderTest, ReadsPagesAndFirstUnlocksInOrder) {
  const UnlockList<BallVisualData> list = Read(json::parse(R"({
    "starting": "a",
    "pages": [ { "id": "g", "type": "Gems", "visuals": ["a", "b"], "values": [5, 6] },
               { "visuals": ["c"] } ],
    "firstUnlocks": [ { "type": "LuckyBox", "unlocks": [ { "visuals": ["c"] }, {} ] } ] })"));
  EXPECT_EQ(list.name, "unlocks/test.json");
  EXPECT_EQ(list.starting->name, "a");
  ASSERT_EQ(list.pages.size(), 2u);
  EXPECT_EQ(list.pages[0].id, "g");
  EXPECT_EQ(list.pages[0].type, UnlockPageType::Gems);
  EXPECT_EQ(Names(list.pages[0].visuals), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(list.pages[0].values, (std::vector<int>{5, 6}));
  EXPECT_EQ(list.pages[1].type, UnlockPageType::Blocked);
  ASSERT_EQ(list.firstUnlocks.size(), 1u);
  EXPECT_EQ(list.firstUnlocks[0].type, UnlockPageType::LuckyBox);
  EXPECT_EQ(list.firstUnlocks[0].id, "");
  ASSERT_EQ(list.firstUnlocks[0].unlocks.size(), 2u);
  EXPECT_EQ(Names(list.firstUnlocks[0].unlocks[0].visuals), std::vector<std::string>{"c"});
  // The empty object keeps its place as unlock number 1. Dropping it would shift the candidates of
  // later unlock numbers.
  EXPECT_TRUE(list.firstUnlocks[0].unlocks[1].visuals.empty());
  EXPECT_TRUE(logged.empty());
}

// The skin after the missing one moves up, so c ends at index 1 although the file has it at 2. The
// logged index is the position in the file.
TEST_F(UnlockListReaderTest, SkinThatCannotBeLoadedIsLoggedAndLeftOut) {
  const UnlockList<BallVisualData> list = Read(
      json::parse(R"({ "starting": "a", "pages": [ { "visuals": ["a", "missing_b", "c"] } ] })"));
  EXPECT_EQ(Names(list.pages[0].visuals), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(logged,
            std::vector<std::string>{
                "unlocks/test.json: pages[0].visuals[1]: skin 'missing_b': no file; left out"});
}

// One malformed list with the full message expected for it. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct BrokenCase {
  std::string name;
  std::string text;
  std::string error;
};

// Adds the parameter to the reader fixture, so the cases can use ErrorOf and the redirected log.
class BrokenUnlockList : public UnlockListReaderTest,
                         public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenUnlockList, FailsNamingTheFileAndMember) {
  EXPECT_EQ(ErrorOf(json::parse(GetParam().text)), GetParam().error);
}

// Indices in the messages count from 0. In UnknownType, for example, the first page {} is
// acceptable, so the error falls on pages[1]. Misspelt members such as "page" or "visual" are
// rejected, not ignored, so a typing slip in a list cannot silently drop its content.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenUnlockList,
    ::testing::Values(
        BrokenCase{"NotAnObject", "[]", "unlocks/test.json: list: expected an object"},
        BrokenCase{"NoStarting", "{}", "unlocks/test.json: starting: missing"},
        BrokenCase{"StartingMissing", R"({"starting": "missing_x"})",
                   "unlocks/test.json: starting: skin 'missing_x': no file"},
        BrokenCase{"UnknownMember", R"({"starting": "a", "page": []})",
                   "unlocks/test.json: list: unknown member \"page\""},
        BrokenCase{"UnknownPageMember", R"({"starting": "a", "pages": [{"visual": ["a"]}]})",
                   "unlocks/test.json: pages[0]: unknown member \"visual\""},
        BrokenCase{"UnknownType", R"({"starting": "a", "pages": [{}, {"type": "Gem"}]})",
                   "unlocks/test.json: pages[1].type: unknown page type \"Gem\""},
        BrokenCase{"TypeAsNumber", R"({"starting": "a", "pages": [{"type": 0}]})",
                   "unlocks/test.json: pages[0].type: expected a page type name"},
        BrokenCase{"ValueNotInteger", R"({"starting": "a", "pages": [{"values": [1, "2"]}]})",
                   "unlocks/test.json: pages[0].values: expected integers"},
        BrokenCase{"VisualsNotArray", R"({"starting": "a", "pages": [{"visuals": "a"}]})",
                   "unlocks/test.json: pages[0].visuals: expected an array"},
        BrokenCase{"UnlockEntryMember",
                   R"({"starting": "a", "firstUnlocks": [{"unlocks": [{"skins": []}]}]})",
                   "unlocks/test.json: firstUnlocks[0].unlocks[0]: unknown member \"skins\""}),
    [](const auto& info) { return info.param.name; });

TEST_F(UnlockListReaderTest, MissingFileIsAnErrorNamingTheAsset) {
  // ErrorOf goes through Read and not Load, so the exception is caught by hand; the explicit
  // failure covers the case where nothing is thrown. Only the asset name is looked for, which
  // leaves the rest of the wording free to change.
  try {
    UnlockListReader<BallVisualData>::Load("unlocks/none.json", AnySkin<BallVisualData>);
    ADD_FAILURE() << "expected an error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("unlocks/none.json"), std::string::npos);
  }
}

// The shipped lists, read without skin files: the shape the reward screens rely on.
TEST_F(UnlockListReaderTest, ShippedBallListHasTheAuthoredPages) {
  const auto balls =
      UnlockListReader<BallVisualData>::Load("unlocks/balls.json", AnySkin<BallVisualData>);
  std::vector<UnlockPageType> types;
  std::set<std::string> names;
  for (const UnlockPage& page : balls.pages) {
    types.push_back(page.type);
    // Nine skins on each of five pages makes 45 places. The set below also has to reach 45, so a
    // name used twice, even on different pages, would fail the test.
    EXPECT_EQ(page.visuals.size(), 9u) << page.id;
    for (const auto& skin : page.visuals) names.insert(skin->name);
  }
  EXPECT_EQ(types, (std::vector<UnlockPageType>{UnlockPageType::Gems, UnlockPageType::Gems,
                                                UnlockPageType::LuckyBox, UnlockPageType::ChestRoom,
                                                UnlockPageType::ComingSoon}));
  EXPECT_EQ(names.size(), 45u);
  // The starting ball has to be the first skin of the first page.
  EXPECT_EQ(balls.pages[0].visuals[0]->name, balls.starting->name);
  // ASSERT stops the test here on a wrong size, before the two entries are indexed.
  ASSERT_EQ(balls.firstUnlocks.size(), 2u);
  EXPECT_EQ(balls.firstUnlocks[0].type, UnlockPageType::LuckyBox);
  EXPECT_EQ(balls.firstUnlocks[1].type, UnlockPageType::ChestRoom);
  // A skin left out by the reader would be logged, so an empty log means the pages are complete as
  // written.
  EXPECT_TRUE(logged.empty());
}

TEST_F(UnlockListReaderTest, ShippedCanListHasARandomPageOfAtLeastNineWithTheStartingCan) {
  const auto cans =
      UnlockListReader<TargetVisualData>::Load("unlocks/targets.json", AnySkin<TargetVisualData>);
  ASSERT_EQ(cans.pages.size(), 1u);
  EXPECT_EQ(cans.pages[0].type, UnlockPageType::Random);
  // At least nine, not exactly nine: cans can be added to the page without touching this test,
  // provided the starting can stays first.
  EXPECT_GE(cans.pages[0].visuals.size(), 9u);
  EXPECT_EQ(cans.pages[0].visuals[0]->name, cans.starting->name);
  EXPECT_TRUE(logged.empty());
}

}  // namespace
}  // namespace game
