/*
 * Checks the skins that the unlock lists offer: ReadData parses a list, NamesIn gathers its names
 * into a set, and each named skin is loaded and its texture reduced to a number by Fingerprint. As
 * many different numbers as names means that no two skins look alike. The remaining tests cover
 * rejected skin descriptions and the conversion of skin fields to and from JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Assets.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/TargetVisualData.h"

namespace game {
namespace {

// A file that can't be opened leaves nothing to parse, so parse throws and the test fails instead
// of passing over an empty list.
nlohmann::json ReadData(const std::string& name) {
  std::ifstream in(engine::Assets::Resolve(name));
  return nlohmann::json::parse(in);
}

// Every skin name an unlock list mentions (starting, pages and first unlocks).
std::set<std::string> NamesIn(const nlohmann::json& list) {
  // The list is const, so operator[] can't add a missing key: "starting" and "pages" must be
  // present.
  std::set<std::string> names{list["starting"].get<std::string>()};
  for (const auto& page : list["pages"])
    for (const auto& name : page["visuals"]) names.insert(name.get<std::string>());
  // Only "firstUnlocks" may be absent; the empty array then makes the loop do nothing.
  for (const auto& entry : list.value("firstUnlocks", nlohmann::json::array()))
    for (const auto& unlock : entry["unlocks"])
      for (const auto& name : unlock["visuals"]) names.insert(name.get<std::string>());
  return names;
}

// A fingerprint of a texture's pixels, to tell skins apart.
size_t Fingerprint(const engine::Texture& t) {
  // Multiplying after each XOR makes the order count, so the same pixels arranged differently give
  // another number.
  size_t h = 1469598103934665603ull;
  for (int i = 0; i < t.width() * t.height(); ++i) h = (h ^ t.data()[i]) * 1099511628211ull;
  return h;
}

TEST(VisualDataTest, EveryBallSkinOfTheUnlockListLoadsWithItsOwnLook) {
  std::set<std::string> names = NamesIn(ReadData("unlocks/balls.json"));
  // Without this floor an empty or shortened list could still pass the comparison at the end.
  EXPECT_GE(names.size(), 45u);
  std::set<size_t> looks;
  for (const std::string& name : names) {
    BallVisualDataPtr skin = BallVisualData::Load(name);
    ASSERT_NE(skin, nullptr) << name;
    EXPECT_EQ(skin->name, name);
    ASSERT_NE(skin->texture, nullptr) << name;
    looks.insert(Fingerprint(*skin->texture));
  }
  // Names are already unique, so a shortfall means shared pixels: 45 skins with one identical pair
  // give 44 looks.
  EXPECT_EQ(looks.size(), names.size());
}

TEST(VisualDataTest, EveryCanSkinLoadsWithTwoColoursALabelAndCrushedShapes) {
  std::set<std::string> names = NamesIn(ReadData("unlocks/targets.json"));
  EXPECT_GE(names.size(), 10u);
  std::set<size_t> labels;
  for (const std::string& name : names) {
    TargetVisualDataPtr skin = TargetVisualData::Load(name);
    ASSERT_NE(skin, nullptr) << name;
    ASSERT_NE(skin->texture, nullptr) << name;
    ASSERT_NE(skin->crushedTexture, nullptr) << name;
    ASSERT_NE(skin->crushedMaterial, nullptr) << name;
    EXPECT_FALSE(skin->collidedMeshes.empty()) << name;
    EXPECT_FALSE(skin->ColorA == skin->ColorB) << name;
    EXPECT_FALSE(skin->visualTemplate.empty()) << name;
    labels.insert(Fingerprint(*skin->texture));
  }
  EXPECT_EQ(labels.size(), names.size());
}

TEST(VisualDataTest, BadSkinsAreReportedNotLoaded) {
  EXPECT_EQ(BallVisualData::Load("ball_that_does_not_exist"), nullptr);
  EXPECT_EQ(BallVisualData::Load("../textures/rope"), nullptr);
  EXPECT_THROW(BallVisualData::LoadOrThrow("balls/../../x"), std::invalid_argument);
  // The message is checked as well as the type, hence try and catch; ADD_FAILURE covers the case
  // where nothing is thrown.
  try {
    BallVisualData::FromJson("ball_bad", {{"texture", "builtin:white"}, {"colour", "#fff"}});
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("colour: unknown member"), std::string::npos);
  }
  try {
    TargetVisualData::FromJson("can_bad", {{"ColorA", "yellow"}});
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("ColorA:"), std::string::npos);
  }
  // An empty object is a valid can: the missing ColorA takes its default.
  EXPECT_EQ(TargetVisualData::FromJson("can_default", nlohmann::json::object())->ColorA,
            engine::Color(1, 0.8392f, 0.2313f, 1));
}

TEST(VisualDataTest, SkinFieldsReadAndWriteTheirAssetName) {
  BallVisualDataPtr ball = nlohmann::json("ball_cherry").get<BallVisualDataPtr>();
  ASSERT_NE(ball, nullptr);
  // This compares pointers, not contents, so both ways of loading must hand out the same object.
  EXPECT_EQ(ball, BallVisualData::Load("ball_cherry"));
  EXPECT_EQ(nlohmann::json(ball), "ball_cherry");
  EXPECT_EQ(nlohmann::json(nullptr).get<TargetVisualDataPtr>(), nullptr);
}

}  // namespace
}  // namespace game
