/*
 * Builds textures from JSON recipes and inspects their pixels, then checks the library that finds
 * textures by name. A recipe is a size and a list of layers painted one over another, and
 * rectangles use unit coordinates with v growing upwards while pixel rows count downwards. Bad
 * recipes are expected to throw with the path of the wrong member. The remaining tests look at
 * tiling, smooth edges, repeatable noise, caching and sampling outside the unit square.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/TextureLibrary.h"
#include "engine/render/TextureRecipe.h"

namespace engine {
namespace {

// Wraps the layers in a complete recipe, so a test can spell out just the part it cares about.
nlohmann::json Recipe(nlohmann::json layers, int w = 32, int h = 16) {
  return {{"width", w}, {"height", h}, {"layers", std::move(layers)}};
}

// Gives the error text, or an empty string when the recipe builds. Exceptions of another type pass
// through and fail the test.
std::string ErrorOf(const nlohmann::json& recipe) {
  try {
    TextureRecipe::Build(recipe);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}

TEST(TextureRecipeTest, BadMembersAreNamed) {
  struct Case {
    nlohmann::json recipe;
    std::string message;
  } cases[] = {
      {Recipe({{{"type", "swirl"}}}), "layers[0].type: expected fill"},
      {Recipe({{{"type", "fill"}, {"color", "red"}}}), "layers[0].color:"},
      {Recipe({{{"type", "fill"}}, {{"type", "glyph"}, {"shape", "blob"}}}),
       "layers[1].shape: unknown shape 'blob'"},
      {Recipe({{{"type", "dots"}, {"count", {0, 3}}}}), "layers[0].count:"},
      {Recipe({{{"type", "fill"}, {"rect", {0.5, 0, 0.2, 1}}}}), "layers[0].rect:"},
      {Recipe({{{"type", "checks"}, {"colors", {"#ffffff"}}}}), "exactly two colours"},
      {Recipe({}, 0, 8), "width:"},
      {{{"width", 8}, {"tint", "#fff"}}, "tint: unknown member"},
  };
  // An empty text contains none of the messages, so a bad recipe that builds without complaint
  // fails here too.
  for (const Case& c : cases)
    EXPECT_NE(ErrorOf(c.recipe).find(c.message), std::string::npos)
        << c.recipe.dump() << " gave: " << ErrorOf(c.recipe);
}

TEST(TextureRecipeTest, LayersPaintInOrderInsideTheirRect) {
  // The second fill covers v from 0.5 to 1, the upper 8 of the 16 rows, and hides the red there.
  TexturePtr t = TextureRecipe::Build(
      Recipe({{{"type", "fill"}, {"color", "#ff0000"}},
              {{"type", "fill"}, {"color", "#0000ff"}, {"rect", {0, 0.5, 1, 1}}}}));
  EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1));  // row 0 is the top: v near 1
  EXPECT_EQ(t->GetPixel(0, 15), Color(1, 0, 0, 1));
  EXPECT_TRUE(t->opaque());
}

TEST(TextureRecipeTest, IntegerPatternsTileSeamlessly) {
  // With whole counts the last column continues into the first no more abruptly than any two
  // neighbouring columns inside the texture do.
  for (const nlohmann::json& layer :
       {nlohmann::json{{"type", "stripes"},
                       {"colors", {"#000000", "#ffffff"}},
                       {"frequency", {3, 1}},
                       {"warp", 0.5}},
        nlohmann::json{{"type", "noise"}, {"scale", {4, 2}}, {"octaves", 4}},
        nlohmann::json{{"type", "dots"}, {"count", {4, 2}}, {"size", 0.9}, {"stagger", true}}}) {
    TexturePtr t =
        TextureRecipe::Build(Recipe({{{"type", "fill"}, {"color", "#000000"}}, layer}, 64, 32));
    // The largest step between neighbours inside the texture is the yardstick for the step across
    // the seam, from column 63 back to column 0. A fixed limit would not suit stripes, noise and
    // dots alike.
    float inner = 0, seam = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x + 1 < 64; ++x)
        inner = std::max(inner, std::abs(t->GetPixel(x, y).r - t->GetPixel(x + 1, y).r));
      seam = std::max(seam, std::abs(t->GetPixel(63, y).r - t->GetPixel(0, y).r));
    }
    // The small allowance covers rounding of the stored colours.
    EXPECT_LE(seam, inner + 0.02f) << layer.dump();
  }
}

TEST(TextureRecipeTest, GlyphsAreAntiAliased) {
  TexturePtr t = TextureRecipe::Build(
      Recipe({{{"type", "fill"}, {"color", "#000000"}},
              {{"type", "glyph"}, {"shape", "circle"}, {"size", 0.8}, {"color", "#ffffff"}}},
             64, 64));
  EXPECT_EQ(t->GetPixel(32, 32), Color::white());
  EXPECT_EQ(t->GetPixel(1, 1), Color::black());
  bool partial = false;
  // Row 32 passes through the middle and so crosses the circle's edge on both sides. A smooth edge
  // leaves at least one grey pixel there, whereas a hard one would give pure black and white.
  for (int x = 0; x < 64; ++x) {
    float r = t->GetPixel(x, 32).r;
    partial = partial || (r > 0.05f && r < 0.95f);
  }
  EXPECT_TRUE(partial);
}

TEST(TextureRecipeTest, SameRecipeSamePixels) {
  nlohmann::json recipe = Recipe({{{"type", "noise"}, {"scale", {4, 2}}, {"seed", 9}}}, 64, 32);
  TexturePtr a = TextureRecipe::Build(recipe), b = TextureRecipe::Build(recipe);
  // Compares the raw pixels of two separate builds, so the noise has to depend on the recipe
  // alone.
  EXPECT_TRUE(std::equal(a->data(), a->data() + 64 * 32, b->data()));
}

TEST(TextureRecipeTest, LibraryCachesByNameAndReportsMissingFiles) {
  TexturePtr white = TextureLibrary::Load("builtin:white");
  ASSERT_NE(white, nullptr);
  // The same pointer, not merely equal pixels, shows that the second load came from the cache.
  EXPECT_EQ(TextureLibrary::Load("builtin:white"), white);
  // A texture pointer turns into its name in JSON, which FromJson can resolve again.
  EXPECT_EQ(nlohmann::json(white), "builtin:white");
  EXPECT_THROW(TextureLibrary::FromJson("textures/does_not_exist.json"), std::invalid_argument);
  EXPECT_THROW(TextureLibrary::FromJson("../outside.png"), std::invalid_argument);
  // A run-time texture gets a name that finds the same object while it lives.
  auto made = std::make_shared<Texture>(2, 2);
  nlohmann::json name = made;
  EXPECT_EQ(TextureLibrary::FromJson(name), made);
}

TEST(TextureRecipeTest, SamplingWrapsOrClamps) {
  Texture t(2, 1);
  t.SetPixel(0, 0, Color::black());
  t.SetPixel(1, 0, Color::white());
  t.filter = Texture::Filter::Point;
  // With two columns, u = 0.25 is the middle of the first. By default 1.25 wraps back to 0.25 and
  // reads black; clamped, it stays at the last column and reads white.
  EXPECT_EQ(t.Sample(0.25f, 0.5f), Color::black());
  EXPECT_EQ(t.Sample(1.25f, 0.5f), Color::black());
  t.wrap = Texture::Wrap::Clamp;
  EXPECT_EQ(t.Sample(1.25f, 0.5f), Color::white());
}

}  // namespace
}  // namespace engine
