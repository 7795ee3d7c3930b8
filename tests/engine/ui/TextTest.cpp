/*
 * Covers text from markup to pixels: parsing colour tags into runs, wrapping and fitting lines,
 * caching the rasterized runs, and applying named styles. The fixture puts one label on a canvas
 * drawn to an offscreen display, and each test changes the label's fields, then asks for its
 * layout or runs a frame. The parser and style tests need no canvas.
 */
#include <gtest/gtest.h>

#include "engine/app/OffscreenDisplay.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTextureCache.h"
#include "engine/ui/UIStyle.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

TEST(RichTextTest, ColourTagsBecomeRunsOrAreStripped) {
  auto runs = RichText::Parse("<color=orange>[Levels] </color>Level <b>check</b> <x>");
  ASSERT_EQ(runs.size(), 2u);  // runs split where the colour changes, not at every tag
  EXPECT_EQ(runs[0].text, "[Levels] ");
  EXPECT_EQ(runs[0].color, Color::FromRgba8(255, 165, 0));
  EXPECT_EQ(runs[1].text, "Level check <x>");  // unknown tags stay as text
  // Text outside a colour tag carries no colour of its own, so the run's colour is unset.
  EXPECT_FALSE(runs[1].color);
  // A tag with an unreadable colour stays as text, while the closing tag of the valid one is
  // removed.
  EXPECT_EQ(RichText::Strip("<color=#ff000080>A</color><color=nope>B"), "A<color=nope>B");
  EXPECT_EQ(RichText::ParseColor("#ff000080"), Color::FromRgba8(255, 0, 0, 128));
  EXPECT_FALSE(RichText::ParseColor("#12345"));
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* go = world.CreateGameObject("Label", canvas->transform());
    go->AddComponent<RectTransform>()->sizeDelta = {600, 200};
    text = go->AddComponent<Text>();
  }
  World world;
  // Built after world and before SetUp, so the screen size is known when the canvas is made. At
  // 540 wide the canvas scale is 0.5, and the 600 unit label is 300 pixels wide.
  OffscreenDisplay display{world, 540, 1080};
  Text* text = nullptr;
};

TEST_F(TextTest, WrapsAtSpacesAndBreaksLines) {
  text->fontSize = 60;
  text->text = "ONE TWO THREE FOUR FIVE SIX\nSEVEN";
  world.service<UISystem>().UpdateLayout();
  const TextLayout& layout = text->layout();
  // The newline alone gives two lines, so a third proves that the first part wrapped.
  ASSERT_GE(layout.lines().size(), 3u);
  EXPECT_EQ(layout.lines().back().segments.at(0).text, "SEVEN");
  // Widths are in pixels: 600 * 0.5 is 300, plus half a pixel of tolerance.
  for (const auto& line : layout.lines()) EXPECT_LE(line.width, 600 * 0.5f + 0.5f);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
  text->bestFit = true;
  text->minSize = 10;
  text->maxSize = 200;
  // Without wrapping the phrase must fit on one line, so its width limits the size.
  text->wrap = false;
  text->text = "LEVEL COMPLETE";
  // No layout pass has run: the canvas already measures at the screen's scale (0.5).
  float fitted = text->resolvedFontSize();
  EXPECT_LT(fitted, 200);
  EXPECT_GT(fitted, 40);
  EXPECT_LE(text->layout().width(), 600 * 0.5f + 0.5f);
  text->text = "OK";
  // The size follows a changed text at once, with no layout pass in between.
  EXPECT_GT(text->resolvedFontSize(), fitted);
  text->maxSize = 50;
  // The result is in the same units as maxSize, not scaled to pixels, so the cap comes back
  // exactly.
  EXPECT_FLOAT_EQ(text->resolvedFontSize(), 50);
}

TEST_F(TextTest, UnchangedTextIsRasterizedOnceAcrossScaleAndColourChanges) {
  text->text = "PLAY <color=yellow>NOW</color>";
  world.Frame(1.f / 60);
  TextTextureCache& cache = world.service<UISystem>().textCache();
  int first = cache.rasterizations();
  // One texture for each colour run: "PLAY " and "NOW".
  EXPECT_EQ(first, 2);
  // Scale goes from 1 to 1.45 and alpha from 0 to 0.9; neither may cause a new texture.
  for (int i = 0; i < 10; ++i) {
    text->transform()->setLocalScale(Vector3::one() * (1 + 0.05f * static_cast<float>(i)));
    text->color = Color(1, 1, 1, 0.1f * static_cast<float>(i));
    world.Frame(1.f / 60);
  }
  EXPECT_EQ(cache.rasterizations(), first);
  text->text = "PLAY AGAIN";
  world.Frame(1.f / 60);
  // The new text is a single run, so it adds one texture.
  EXPECT_EQ(cache.rasterizations(), first + 1);
}

TEST(UIStyleTest, StylesApplyTheirFieldsAndUnknownOnesNameTheProblem) {
  World world;
  Text* text = world.CreateGameObject("Label")->AddComponent<Text>();
  UIStyle::Apply(*text, "text.title");
  EXPECT_FLOAT_EQ(text->fontSize, 84);
  EXPECT_EQ(text->color, Color::white());
  // Caught by hand because the message is checked too: it must name the style that failed.
  try {
    UIStyle::Apply(*text, "button.green");
    FAIL() << "an image style fits no text";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("style 'button.green'"), std::string::npos) << e.what();
  }
  EXPECT_THROW(UIStyle::Apply(*text, "no.such.style"), std::runtime_error);
}

}  // namespace
}  // namespace engine
