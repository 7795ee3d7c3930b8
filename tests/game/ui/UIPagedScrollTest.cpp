#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/ui/UIPagedScroll.h"
#include "game/ui/UITestWorld.h"

namespace game {
namespace {

// A 1000-unit viewport over three pages, on a canvas at scale 1 (no display: the reference
// resolution), so pointer pixels are canvas units.
class UIPagedScrollTest : public testing::UITestWorld {
 protected:
  void SetUp() override {
    UITestWorld::SetUp();
    Build();
  }
  // A fresh scroller on page 0 in a fresh canvas, with no notification counted yet.
  void Build() {
    if (canvas) world->DestroyImmediate(canvas);
    stops = 0;
    engine::Time::Reset();
    canvas = world->CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = world->CreateGameObject("Scroller", canvas->transform());
    go->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 600};
    scroll = go->AddComponent<UIPagedScroll>();
    engine::GameObject* viewport = world->CreateGameObject("ViewPort", go->transform());
    auto* viewportRect = viewport->AddComponent<engine::RectTransform>();
    viewportRect->sizeDelta = {1000, 600};
    engine::GameObject* content = world->CreateGameObject("Content", viewport->transform());
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0, 0.5f};
    content->AddComponent<engine::HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i)
      world->CreateGameObject("Page", content->transform())
          ->AddComponent<engine::RectTransform>()
          ->sizeDelta = {1000, 600};
    scroll->ViewPort = viewportRect;
    scroll->Content = contentRect;
    scroll->OnDragStopped.Add([this] { ++stops; });
    world->Frame(0.02f);
  }
  float ContentX() const { return scroll->Content->anchoredPosition().x; }
  // Drag events that move the content by exactly `distance` units in all. The drag resists,
  // so the finger travels further; one event moves the content by at most about 357 units, so
  // the distance is covered in steps of 50 at most.
  void DragContentBy(float distance) {
    int steps = static_cast<int>(std::ceil(std::fabs(distance) / 50));
    for (int s = 0; s < steps; ++s) {
      float target = distance / static_cast<float>(steps);
      float lo = 0, hi = target * 4;  // the step grows with the finger's travel in this range
      for (int i = 0; i < 60; ++i) {
        float d = (lo + hi) / 2;
        float step =
            d * std::sin(engine::Mathf::PI / 2 *
                         engine::Mathf::Clamp01((1000 - std::fabs(d + scroll->moved)) / 1000));
        (std::fabs(step) < std::fabs(target) ? lo : hi) = d;
      }
      engine::PointerEventData event;
      event.delta = {(lo + hi) / 2, 0};
      scroll->OnDrag(event);
    }
  }
  void Swipe(float distance, float seconds) {
    engine::PointerEventData event;
    scroll->OnBeginDrag(event);
    DragContentBy(distance);
    engine::Time::time += seconds;
    scroll->OnEndDrag(event);
  }

  engine::GameObject* canvas = nullptr;
  UIPagedScroll* scroll = nullptr;
  int stops = 0;
};

TEST_F(UIPagedScrollTest, PagesLieOneViewportApart) {
  EXPECT_FLOAT_EQ(scroll->GetPageX(2), -2000);
  EXPECT_FLOAT_EQ(scroll->GetPageY(1), 600);
  scroll->Content->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()->spacing = 40;
  EXPECT_FLOAT_EQ(scroll->GetPageX(2), -2080);
}

TEST_F(UIPagedScrollTest, ReleaseChoosesThePageByFlickSpeedOrDistance) {
  struct Case {
    float distance, seconds;
    int page;
  } cases[] = {
      {-300, 0.2f, 1},                  // 1500 units per second: a flick
      {-300, 0.5f, 0},                  // too slow for a flick, and 300 < 375 toward the next page
      {-400, 0.6f, 1},                  // past the next page's threshold
      {-350, 0.6f, 0}, {200, 0.1f, 0},  // a flick toward the previous page never goes below page 0
  };
  for (const Case& c : cases) {
    Build();
    Swipe(c.distance, c.seconds);
    EXPECT_NEAR(ContentX(), c.distance, 0.01f) << c.distance << " in " << c.seconds;
    EXPECT_EQ(scroll->currentPage, c.page) << c.distance << " in " << c.seconds;
    EXPECT_EQ(stops, 1);
  }
}

TEST_F(UIPagedScrollTest, TheDragResistsAndTheContentSnapsToThePage) {
  engine::PointerEventData event;
  scroll->OnBeginDrag(event);
  event.delta = {-2000, 0};
  scroll->OnDrag(event);
  EXPECT_FLOAT_EQ(ContentX(), 0);  // a full viewport away: no further movement
  DragContentBy(-450);
  engine::Time::time += 1;
  scroll->OnEndDrag(event);
  ASSERT_EQ(scroll->currentPage, 1);
  Run(0.15f, 0.05f);
  EXPECT_GT(ContentX(), -1000);
  EXPECT_LT(ContentX(), -450);
  Run(0.2f, 0.05f);
  EXPECT_FLOAT_EQ(ContentX(), -1000);
}

TEST_F(UIPagedScrollTest, ScrollToPageClampsAndNotifiesOnlyOnChange) {
  scroll->ScrollToPage(0, false);
  EXPECT_EQ(stops, 0);
  scroll->ScrollToPage(7, false);
  EXPECT_EQ(scroll->currentPage, 2);
  EXPECT_FLOAT_EQ(ContentX(), -2000);
  EXPECT_FLOAT_EQ(scroll->snapStart.x, -2000);
  EXPECT_EQ(stops, 1);
  scroll->ScrollToPage(1, true);
  EXPECT_EQ(stops, 2);
  Run(0.35f, 0.05f);
  EXPECT_FLOAT_EQ(ContentX(), -1000);
}

TEST_F(UIPagedScrollTest, AddRequiredElementsBuildsOnceAndWarnsAfterwards) {
  engine::GameObject* go = world->CreateGameObject("Other", scroll->transform()->parent());
  go->AddComponent<engine::RectTransform>()->sizeDelta = {800, 400};
  auto* fresh = go->AddComponent<UIPagedScroll>();
  fresh->AddRequiredElements();
  ASSERT_TRUE(fresh->ViewPort);
  ASSERT_TRUE(fresh->Content);
  EXPECT_FLOAT_EQ(fresh->ViewPort->sizeDelta.x, 720);
  EXPECT_EQ(fresh->Content->transform()->parent(), fresh->ViewPort->transform());
  fresh->AddRequiredElements();
  EXPECT_TRUE(Logged("[AddRequiredElements()] Not executing. Elements already exist."));
}

}  // namespace
}  // namespace game
