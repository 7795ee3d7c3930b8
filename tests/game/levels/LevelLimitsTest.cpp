/*
 * Damages copies of shipped level 35 and expects the prefab loader to refuse each one with an
 * error that names where the trouble is. Each case pairs a function that edits the JSON with a
 * piece of the message it must cause, and one parameterized body runs them all. After the refusal
 * the same world must hold no Level, and must still build the undamaged level and run it for 30
 * frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "StagedLevelWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "game/levels/Level.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Parsed afresh on each call, so the damage of a case cannot reach the good level built after it.
Json ShippedLevel() {
  std::ifstream in(std::string(SNIP_SOURCE_DIR) + "/data/levels/35.json");
  return Json::parse(in);
}

// Children of level 35: Anchor, Ball, Rope, Platform, Can, Key, Destroyer.
Json& Child(Json& level, const std::string& name) {
  // The reference points into the level passed in, so a case writes straight into the JSON that
  // gets loaded. An unknown name throws, so no case can go on after damaging nothing.
  for (Json& child : level["children"])
    if (child["name"] == name) return child;
  throw std::invalid_argument("no child " + name);
}

struct BadLevel {
  const char* name;
  std::function<void(Json&)> damage;
  // Matched with find, so a fragment is enough and a case can leave out the numbers at the end of
  // a message.
  const char* error;
};

class LevelLimitsTest : public ::testing::TestWithParam<BadLevel> {};

TEST_P(LevelLimitsTest, IsRejectedAtLoadNamingFileObjectAndField) {
  StagedLevelWorld staged;
  Json level = ShippedLevel();
  GetParam().damage(level);
  EXPECT_EQ(engine::Prefabs::InstantiateJson(*staged.world, level, "levels/bad.json"), nullptr);
  EXPECT_NE(engine::Prefabs::lastError().find(GetParam().error), std::string::npos)
      << engine::Prefabs::lastError();
  // Nothing of it is left, and a good level still builds and plays.
  EXPECT_EQ(staged.world->FindObjectOfType<Level>(), nullptr);
  engine::GameObject* good =
      engine::Prefabs::InstantiateJson(*staged.world, ShippedLevel(), "levels/35.json");
  ASSERT_NE(good, nullptr) << engine::Prefabs::lastError();
  staged.Frames(30);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelLimitsTest,
    ::testing::Values(
        // Infinite as a float: Box2D asserted on the body's position.
        BadLevel{"PositionBeyondFloat",
                 [](Json& l) {
                   // 1e39 is a finite double but lies above the largest float, about 3.4e38, so
                   // narrowing it would give infinity.
                   Child(l, "Ball")["position"] = {0, 1e39};
                 },
                 "levels/bad.json: object '35/Ball': 'position': 1e+39 is not a number within "
                 "+-100000"},
        BadLevel{"RotationFarOut", [](Json& l) { Child(l, "Platform")["rotation"] = 1e12; },
                 "object '35/Platform': 'rotation'"},
        BadLevel{"ScaleFarOut",
                 [](Json& l) {
                   Child(l, "Can")["scale"] = {1, 1e9, 1};
                 },
                 "object '35/Can': 'scale'"},
        BadLevel{"ComponentNumberBeyondFloat",
                 [](Json& l) {
                   // Replaces the ball's whole component list, leaving the mass as the one value
                   // to complain about.
                   Child(l, "Ball")["components"] = {{{"type", "Rigidbody2D"}, {"mass", 1e39}}};
                 },
                 "object '35/Ball': field 'Rigidbody2D.mass': 1e+39 is not a number within "
                 "+-1000000"},
        // A million links ran for minutes.
        BadLevel{"TooManyExtraLinks",
                 [](Json& l) { Child(l, "Rope")["components"][0]["extraLinks"] = 1000000; },
                 "object '35/Rope': field 'Rope.extraLinks': 1000000 is outside 0..200"},
        BadLevel{"RopeTooLong",
                 [](Json& l) {
                   // -90000 is within the +-100000 allowed for a position, so the ball itself
                   // passes and the rope's own length check has to catch it. That is why the error
                   // names the Rope and not the Ball.
                   Child(l, "Ball")["position"] = {0, -90000};
                 },
                 "object '35/Rope': field 'Rope.end': the rope to it needs"},
        // Thousands of overlapping balls, or extra ropes, stalled the physics step.
        BadLevel{"TooManyBodies",
                 [](Json& l) {
                   // Each extra ball is valid by itself; only their number is wrong, so the error
                   // names the level's root object.
                   for (int i = 0; i < 600; ++i)
                     l["children"].push_back({{"prefab", "templates/ball.json"},
                                              {"name", "Extra" + std::to_string(i)},
                                              {"position", {0, 1}}});
                 },
                 "levels/bad.json: object '35': the level holds"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
