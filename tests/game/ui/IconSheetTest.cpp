/*
 * Draws all vector icons on styled buttons, with a title line below, and saves the picture as a
 * PNG for someone to look at. Objects are built under one canvas, a single frame renders them to
 * an offscreen display, and that image is written out.
 */
#include <gtest/gtest.h>

#include "engine/app/OffscreenDisplay.h"
#include "engine/app/ReviewPicture.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "engine/ui/VectorIcons.h"

namespace engine {
namespace {

TEST(IconSheetTest, DrawsEveryIconOnStyledButtons) {
  Time::Reset();
  World world;
  OffscreenDisplay display(world, 540, 1080);
  GameObject* root = world.CreateGameObject("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  // The position is relative to the parent, so an icon added to a button moves with it.
  auto add = [&](const std::string& name, Vector2 pos, Vector2 size, Transform* parent) {
    GameObject* go = world.CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return go;
  };
  const auto& names = VectorIcons::Names();
  const char* styles[] = {"button.green", "button.orange", "button.blue", "button.red",
                          "button.purple"};
  for (size_t i = 0; i < names.size(); ++i) {
    // Five icons fill a row. Icon 7 lands in column 2 of row 1, at x = -400 + 2 * 200 = 0 and y =
    // 800 - 220 = 580.
    const size_t column = i % 5, row = i / 5;
    float x = -400.f + static_cast<float>(column) * 200.f;
    float y = 800.f - static_cast<float>(row) * 220.f;
    GameObject* button = add("b" + names[i], {x, y}, {170, 170}, root->transform());
    auto* image = button->AddComponent<Image>();
    UIStyle::Apply(*image, styles[i % 5]);
    GameObject* icon = add(names[i], {0, 6}, {110, 110}, button->transform());
    auto* iconImage = icon->AddComponent<Image>();
    UIStyle::Apply(*iconImage, "icon.light");
    iconImage->sprite = names[i];
  }
  GameObject* label = add("label", {0, -420}, {900, 160}, root->transform());
  auto* text = label->AddComponent<Text>();
  UIStyle::Apply(*text, "text.title");
  // The line mixes a colour tag with Latin and Chinese characters, so one label shows both markup
  // and glyph coverage.
  text->text = "PLAY <color=#ffd33d>NOW</color> 关卡";
  // The background has to be filled before the frame draws over it.
  display.Clear(74, 168, 247);
  world.Frame(1.f / 60);
  EXPECT_TRUE(display.SavePng(testing::ReviewPicturePath("ui_icons.png")));
}

}  // namespace
}  // namespace engine
