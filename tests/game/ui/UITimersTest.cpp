/*
 * Checks the two countdown widgets, one writing the remaining time into a Text and one into the
 * fill of an Image. InitTimer starts a countdown on the component's own object, the world's frames
 * advance it, and the tests read the sibling component and count the OnTimerTick and OnTimerUp
 * callbacks.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIImageTimer.h"
#include "game/ui/UITestWorld.h"
#include "game/ui/UITextTimer.h"

namespace game {
namespace {

class UITimersTest : public testing::UITestWorld {};

TEST_F(UITimersTest, TextTimerFormats) {
  struct Case {
    UITextTimer::Format format;
    const char* pattern;
    float seconds;
    const char* shown;
  } cases[] = {
      {UITextTimer::Format::MINUTES, "", 125, "02:04"},
      {UITextTimer::Format::HOURS, "", 3725.5f, "01:02:05"},
      {UITextTimer::Format::SECONDS, "", 42.5f, "42"},
      {UITextTimer::Format::MINUTES, "FULL REFILL IN [M]:[S]", 61.5f, "FULL REFILL IN 01:01"},
      {UITextTimer::Format::HOURS, "[H]h [M]m [S]s", 7322.5f, "02h 02m 02s"},
  };
  for (const Case& c : cases) {
    engine::GameObject* go = world->CreateGameObject("Timer");
    auto* text = go->AddComponent<engine::Text>();
    auto* timer = go->AddComponent<UITextTimer>();
    timer->format = c.format;
    timer->formattingString = c.pattern;
    timer->InitTimer(c.seconds);
    // The frame takes 1/60 s off before the text is read, and fractions are cut, not rounded: 125
    // s becomes about 124.98, so 124 whole seconds, shown as 02:04. The half-second inputs stay
    // within their second: 61.5 still gives 01:01.
    world->Frame(1.f / 60);
    EXPECT_EQ(text->text, c.shown) << c.pattern << " " << c.seconds;
  }
}

TEST_F(UITimersTest, TextTimerTicksOncePerWholeSecondAndEndsOnce) {
  engine::GameObject* go = world->CreateGameObject("Timer");
  go->AddComponent<engine::Text>();
  auto* timer = go->AddComponent<UITextTimer>();
  int ticks = 0, ups = 0;
  timer->OnTimerTick.Add([&] { ++ticks; });
  timer->OnTimerUp.Add([&] { ++ups; });
  timer->InitTimer(3);
  Run(1.f / 60, 1.f / 60);
  EXPECT_EQ(ticks, 1);  // 3 -> 2.98: the whole part changed from 0 to 2
  // About 0.98 s remain afterwards. The whole part went from 2 to 1 and then to 0, which makes two
  // more ticks.
  Run(2.0f, 1.f / 60);
  EXPECT_EQ(ticks, 3);
  // Runs about half a second past the end, so a timer that kept reporting would be caught.
  Run(1.5f, 1.f / 60);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(timer->updating);
}

TEST_F(UITimersTest, ImageTimerEmptiesItsFillAndPauses) {
  engine::GameObject* go = world->CreateGameObject("Timer");
  auto* image = go->AddComponent<engine::Image>();
  auto* timer = go->AddComponent<UIImageTimer>();
  int ups = 0;
  timer->OnTimerUp.Add([&] { ++ups; });
  timer->InitTimer(2);
  EXPECT_FLOAT_EQ(image->fillAmount, 1);
  Run(1.0f, 0.05f);
  // The fill is the remaining share of the total: 1 s of 2 s.
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-3f);
  timer->Pause();
  Run(1.0f, 0.05f);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-3f);
  timer->Resume();
  // The second spent paused was not counted, so 1 s was left; the extra 0.1 s makes sure the end
  // is crossed.
  Run(1.1f, 0.05f);
  EXPECT_LE(image->fillAmount, 0);
  EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace game
