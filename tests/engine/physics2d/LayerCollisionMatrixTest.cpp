/*
 * Tests the table that says which physics layers collide: editing it directly, loading it from
 * JSON, refusing bad JSON, and the contents of the shipped asset.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/LayerCollisionMatrix.h"

namespace engine {
namespace {

TEST(LayerCollisionMatrixTest, EverythingCollidesUntilIgnored) {
  LayerCollisionMatrix m;
  EXPECT_TRUE(m.Collides(0, 31));
  m.SetIgnore(3, 7, true);
  EXPECT_FALSE(m.Collides(3, 7));
  EXPECT_FALSE(m.Collides(7, 3));
  EXPECT_TRUE(m.Collides(3, 3));
  // The mask replaces the whole row with layer 4's own bit. Layer 0 then no longer collides with 4
  // either, since the table is symmetric.
  m.SetMask(4, 1u << 4);
  EXPECT_TRUE(m.Collides(4, 4));
  EXPECT_FALSE(m.Collides(0, 4));
  // A layer number out of range collides with nothing.
  EXPECT_FALSE(m.Collides(-1, 0));
}

TEST(LayerCollisionMatrixTest, LoadsNamesAndIgnoredPairs) {
  LayerCollisionMatrix m;
  std::string error;
  // Pairs may mix names and numbers. "Ignore Raycast" resolves to layer 2 without being listed
  // under "layers".
  ASSERT_TRUE(m.Load(nlohmann::json::parse(R"({"layers": {"10": "Link", "8": "Ball"},
      "ignore": [["Link", "Link"], ["Link", 0], [8, "Ignore Raycast"]]})"),
                     error))
      << error;
  EXPECT_EQ(m.LayerNamed("Link"), 10);
  EXPECT_EQ(m.NameOf(8), "Ball");
  EXPECT_FALSE(m.Collides(10, 10));
  EXPECT_FALSE(m.Collides(0, 10));
  EXPECT_FALSE(m.Collides(2, 8));
  EXPECT_TRUE(m.Collides(8, 10));
}

TEST(LayerCollisionMatrixTest, BadDataIsRefusedAndChangesNothing) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (Case c : {Case{R"({"layers": {"40": "Far"}})", "\"40\""},
                 Case{R"({"layers": {"x": "Far"}})", "\"x\""},
                 Case{R"({"ignore": [["Nowhere", 0]]})", "unknown layer \"Nowhere\""},
                 Case{R"({"ignore": [[1, 2, 3]]})", "not a pair"},
                 Case{R"({"ignore": {}})", "'ignore' must be an array"}}) {
    LayerCollisionMatrix m;
    // One pair is changed beforehand, so a failed load that reset the table would show up below
    // just as one that altered it.
    m.SetIgnore(1, 1, true);
    std::string error;
    EXPECT_FALSE(m.Load(nlohmann::json::parse(c.json), error)) << c.json;
    // The message has to name the offending entry, not merely report a failure.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_FALSE(m.Collides(1, 1));
    EXPECT_TRUE(m.Collides(1, 2));
  }
}

TEST(LayerCollisionMatrixTest, TheShippedMatrixKeepsLinksOutOfTheWay) {
  LayerCollisionMatrix m;
  m.LoadAsset();
  int link = m.LayerNamed("Link");
  ASSERT_EQ(link, 10);
  EXPECT_FALSE(m.Collides(link, link));
  EXPECT_FALSE(m.Collides(link, m.LayerNamed("Ball")));
  EXPECT_TRUE(m.Collides(link, m.LayerNamed("Zone")));
}

}  // namespace
}  // namespace engine
