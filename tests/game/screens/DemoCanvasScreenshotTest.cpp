/*
 * Draws the demo canvas offscreen at two portrait sizes, saves pictures of it for a person to look
 * at, and checks where named objects sit. Each case loads the canvas, fills in the level header,
 * saves one picture, then opens the rating popup, taps a star and saves a second. The positions
 * are measured last, divided by the canvas's scale factor, so that one set of expected numbers
 * holds for both sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/OffscreenDisplay.h"
#include "engine/app/ReviewPicture.h"
#include "engine/platform/AppLinks.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/screens/AndroidRate.h"
#include "game/screens/HeaderLevel.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UITestWorld.h"

namespace game {
namespace {

struct ScreenCase {
  int width, height;
  const char* name;  // of the PNG files in build/review
};

// Where named objects sit, in canvas units from the screen's centre and top and bottom edges.
struct Placement {
  // The three vectors describe the same point; a test picks the one whose edge the object is
  // anchored to.
  engine::Vector2 fromCenter, fromTop, fromBottom;
};

class DemoCanvasScreenshotTest : public testing::UITestWorld,
                                 public ::testing::WithParamInterface<ScreenCase> {
 protected:
  Placement Measure(engine::GameObject* root, const std::string& path) {
    engine::GameObject* object = root->transform()->Find(path)->gameObject();
    engine::Vector2 p = engine::EventSystem::ScreenCenterOf(object);
    float scale = root->GetComponent<engine::Canvas>()->scaleFactor();
    engine::Vector2 screen{static_cast<float>(GetParam().width),
                           static_cast<float>(GetParam().height)};
    // Screen y grows upward, so the distance from the top is the height minus y. On a 1080x2340
    // screen at scale 1, a point at (540, 2090) gives (0, 920) from the centre, (540, 250) from
    // the top and (540, 2090) from the bottom.
    return {(p - screen * 0.5f) / scale, engine::Vector2{p.x, screen.y - p.y} / scale, p / scale};
  }
};

TEST_P(DemoCanvasScreenshotTest, DrawsTheDemoCanvasAndKeepsItsLayout) {
  UseData("data");
  // The backend that was set before is kept here, and the last line of the test puts it back.
  auto links = engine::AppLinks::SetBackend({});
  const ScreenCase& screen = GetParam();
  engine::OffscreenDisplay display(*world, screen.width, screen.height);
  engine::GameObject* root = Load("ui/demo_canvas.json");
  ASSERT_NE(root, nullptr);
  world->Frame(1.f / 60);
  auto* director = root->GetComponent<UIDirector>();
  director->EnterHeader<HeaderLevel>(UIDirector::HeaderLocation::CENTER, false, false);
  director->GetHeader<HeaderLevel>()->levelLabel->text = "LEVEL 12";
  // The picture is taken after another frame so that it includes the new header and its text.
  world->Frame(1.f / 60);
  EXPECT_TRUE(display.SavePng(engine::testing::ReviewPicturePath(
      std::string(screen.name) + "_panel.png")));  // the panel alone, before the popup
  auto* rate = director->GetPanel<AndroidRate>();
  rate->Show(true);
  Run(0.5f, 1.f / 60);
  auto& events = world->service<engine::EventSystem>();
  // The tap goes through the event system, not straight to the star's handler.
  EXPECT_TRUE(
      events.Tap(root->transform()->Find("Panels/AndroidRate/Dialog/Stars/Star4")->gameObject()));
  Run(0.2f, 1.f / 60);
  EXPECT_EQ(rate->starsSelected, 4);
  EXPECT_TRUE(rate->rateButton->interactable);
  EXPECT_TRUE(
      display.SavePng(engine::testing::ReviewPicturePath(std::string(screen.name) + ".png")));

  // The same layout at every portrait size: centred content stays centred, bars stay at their
  // edges, all in canvas units.
  auto card = Measure(root, "Panels/LevelComplete/Card");
  // Positions may be off by one canvas unit.
  EXPECT_NEAR(card.fromCenter.x, 0, 1);
  EXPECT_NEAR(card.fromCenter.y, 60, 1);
  EXPECT_NEAR(Measure(root, "Headers/Gems").fromTop.y, 110, 1);
  EXPECT_NEAR(Measure(root, "Headers/Gems").fromTop.x, 230, 1);
  EXPECT_NEAR(Measure(root, "Headers/Level").fromTop.y, 250, 1);
  EXPECT_NEAR(Measure(root, "Panels/LevelComplete/Settings").fromBottom.y, 150, 1);
  EXPECT_NEAR(Measure(root, "Panels/AndroidRate/Dialog").fromCenter.y, 20, 1);
  engine::AppLinks::SetBackend(links);
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoCanvasScreenshotTest,
                         ::testing::Values(ScreenCase{540, 1080, "ui_demo_540x1080"},
                                           ScreenCase{1080, 2340, "ui_demo_1080x2340"}));

}  // namespace
}  // namespace game
