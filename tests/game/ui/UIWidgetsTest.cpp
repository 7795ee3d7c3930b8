/*
 * Exercises small widgets one at a time: the marker row, the advertisement spinner, the shared
 * pulse and the button press scale, followed by the colour helpers. Objects are built in code
 * instead of loaded from a fixture, and time passes only through Frame and Run. The spinner tests
 * also need a publisher SDK, which the fixture owns and lends to the global OrlecSdk.
 */
#include <gtest/gtest.h>

#include "engine/platform/LocalPublisherSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/OrlecSdk.h"
#include "game/ui/AdFetchSpinner.h"
#include "engine/math/ColorExtensions.h"
#include "game/ui/PressMeAnimation.h"
#include "game/ui/UIButtonScaleAnim.h"
#include "game/ui/UIElementFill.h"
#include "game/ui/UITestWorld.h"

namespace game {
namespace {

class UIWidgetsTest : public testing::UITestWorld {
 protected:
  void TearDown() override {
    // OrlecSdk holds a pointer to the fixture's own sdk member, so it must be cleared before the
    // fixture is destroyed.
    OrlecSdk::SetSdk(nullptr);
    UITestWorld::TearDown();
  }
  // May be called again within a test to change the answer while a spinner is running. The text
  // must parse, as the result is dereferenced directly.
  void UseAds(const std::string& policyText) {
    std::string error;
    sdk.SetAdsPolicy(*engine::AdsPolicy::Parse(policyText, error));
    // Ticks through the SDK's start-up time only on the first call; later calls merely replace the
    // policy.
    if (!sdk.IsInitialized()) sdk.Tick(engine::LocalPublisherSdk::kStartupSeconds);
    OrlecSdk::SetSdk(&sdk);
  }
  engine::LocalPublisherSdk sdk;
};

TEST_F(UIWidgetsTest, ElementFillRebuildsItsMarkers) {
  engine::GameObject* row = world->CreateGameObject("Row");
  auto* fill = row->AddComponent<UIElementFill>();
  engine::GameObject* filled = world->CreateGameObject("Filled");
  engine::GameObject* empty = world->CreateGameObject("Empty");
  filled->SetActive(false);
  empty->SetActive(false);
  fill->FilledElement = filled;
  fill->EmptyElement = empty;
  // With no elements there is nothing to clamp to, so the answer is null.
  EXPECT_EQ(fill->GetElementByIterator(0), nullptr);

  fill->SetFill(2, 3);
  ASSERT_EQ(fill->elements.size(), 3u);
  EXPECT_EQ(fill->elements[0]->name, "Filled");
  EXPECT_EQ(fill->elements[1]->name, "Filled");
  EXPECT_EQ(fill->elements[2]->name, "Empty");
  EXPECT_EQ(fill->elements[2]->transform()->parent(), row->transform());
  // Indices are clamped to the list: 9 becomes 2 and -1 becomes 0.
  EXPECT_EQ(fill->GetElementByIterator(9), fill->elements[2].get());
  EXPECT_EQ(fill->GetElementByIterator(-1), fill->elements[0].get());

  // A copy of the references, because SetFill replaces the list. They turn false once their
  // objects are destroyed, which the frame below allows time for.
  std::vector<engine::Ref<engine::GameObject>> old = fill->elements;
  fill->SetFill(0, 3);
  world->Frame(0.02f);
  for (const auto& element : old) EXPECT_FALSE(element);
  ASSERT_EQ(fill->elements.size(), 3u);
  for (const auto& element : fill->elements) EXPECT_EQ(element->name, "Empty");

  engine::Ref<engine::GameObject> kept = fill->elements[1];
  fill->ForgetElement(1);
  // Out of range: ignored, so only the first call shortens the list from 3 to 2.
  fill->ForgetElement(5);
  EXPECT_EQ(fill->elements.size(), 2u);
  fill->SetFill(0, 0);
  world->Frame(0.02f);
  EXPECT_TRUE(kept);  // forgotten elements are no longer the fill's to destroy
}

TEST_F(UIWidgetsTest, SpinnerVanishesAtOnceWhenAVideoIsReady) {
  UseAds("ready");
  engine::GameObject* go = world->CreateGameObject("Spinner");
  auto* spinner = go->AddComponent<AdFetchSpinner>();
  spinner->Activate();
  // No frame has run: Activate itself asks for a video and switches the object off.
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(spinner->adAvailable);
}

TEST_F(UIWidgetsTest, SpinnerCountsDownAndPollsUntilAVideoArrives) {
  UseAds("none");
  engine::GameObject* go = world->CreateGameObject("Spinner");
  auto* label = go->AddComponent<engine::Text>();
  auto* spinner = go->AddComponent<AdFetchSpinner>();
  spinner->timerText = label;
  spinner->Activate();
  EXPECT_TRUE(go->activeSelf());
  world->Frame(0.05f);
  EXPECT_EQ(label->text, "10");
  // 3.05 s have passed and 6.95 s remain, so the label shows 7 where cutting the fraction would
  // give 6.
  Run(3.0f, 0.05f);
  EXPECT_EQ(label->text, "7");
  // 11.05 s in all, beyond the 10 s countdown: the label goes blank but polling continues.
  Run(8.0f, 0.05f);
  EXPECT_EQ(label->text, "");
  EXPECT_TRUE(go->activeSelf());  // never hides itself while there is no video

  UseAds("ready");
  world->Frame(0.05f);
  EXPECT_TRUE(go->activeSelf());  // polls only every half second
  Run(0.5f, 0.05f);
  EXPECT_FALSE(go->activeSelf());
}

// The pulses share one tween id. Enabling a component stops whatever runs under that id and then
// starts its own pulse, so only the latest object moves.
TEST_F(UIWidgetsTest, EnablingAPressMeObjectStopsThePulseOfTheOthers) {
  engine::GameObject* first = world->CreateGameObject("First");
  first->AddComponent<PressMeAnimation>();
  Run(0.5f, 0.05f);  // past the delay: pulsing
  EXPECT_GT(first->transform()->localScale().x, 1.f);
  engine::GameObject* second = world->CreateGameObject("Second");
  second->AddComponent<PressMeAnimation>();
  // Taken after the second component was added and before another frame. The first object stays at
  // the size it had reached; it is not set back to 1.
  engine::Vector3 frozen = first->transform()->localScale();
  Run(1.0f, 0.05f);
  EXPECT_EQ(first->transform()->localScale(), frozen);
  // The id is still in use, now by the second object's pulse.
  EXPECT_TRUE(engine::tween::IsTweening(PressMeAnimation::TWEEN_ID));
}

TEST_F(UIWidgetsTest, ButtonScaleFollowsThePressUnlessTheButtonIsDisabled) {
  engine::GameObject* go = world->CreateGameObject("Button");
  auto* button = go->AddComponent<engine::Button>();
  auto* press = go->AddComponent<UIButtonScaleAnim>();
  // Half of each Run below, so every scale change has settled before it is checked.
  press->scaleTime = 0.1f;
  engine::PointerEventData event;
  press->OnPointerDown(event);
  Run(0.2f, 0.05f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.9f);
  press->OnPointerExit(event);
  Run(0.2f, 0.05f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f);
  // Leaving did not end the press: coming back shrinks the button again without a new pointer
  // down, until the pointer goes up.
  press->OnPointerEnter(event);
  Run(0.2f, 0.05f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.9f);
  press->OnPointerUp(event);
  Run(0.2f, 0.05f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f);

  button->interactable = false;
  press->OnPointerDown(event);
  Run(0.2f, 0.05f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f);
  EXPECT_FALSE(press->down);
}

// The second call still sees red at 0.1, so the helpers return a changed copy and leave their
// argument alone.
TEST(ColorExtensionsTest, ReplacesOneChannel) {
  engine::Color c{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(ColorExtensions::SetR(c, 1), engine::Color(1, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(ColorExtensions::SetA(c, 0), engine::Color(0.1f, 0.2f, 0.3f, 0));
}

}  // namespace
}  // namespace game
