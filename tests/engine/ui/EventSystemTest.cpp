/*
 * Feeds pointer positions to the UI event system and checks which object takes each press, drag or
 * tap. The fixture builds a small canvas in a fresh world, and its handlers append words to one
 * shared list that the tests compare with an expected sequence. Raycast queries and the slider are
 * checked through their results instead. Pointer positions are screen pixels, which equal canvas
 * units here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Display.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Handlers and click callbacks both write here. It outlives each test's world, so SetUp must empty
// it.
std::vector<std::string> received;

// Logs only the start and end of a drag and sums the horizontal movement, so the expected list
// does not depend on how many moves a test sends.
class Dragger : public Component,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
 public:
  float dragged = 0;
  void OnBeginDrag(PointerEventData&) override { received.push_back("begin"); }
  void OnDrag(PointerEventData& e) override { dragged += e.delta.x; }
  void OnEndDrag(PointerEventData&) override { received.push_back("end"); }
};

// A 1080x1920 screen (canvas scale 1): a list that drags, holding a button; a popup over part
// of it.
class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    received.clear();
    Display& display = world.service<Display>();
    display.width = 1080;
    display.height = 1920;
    canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    list = Box(canvas, "List", {540, 960}, {800, 800});
    dragger = list->AddComponent<Dragger>();
    button = Box(list, "Button", {0, 0}, {300, 120})->AddComponent<Button>();
    button->onClick.Add([] { received.push_back("click"); });
    popup = Box(canvas, "Popup", {540, 1500}, {400, 400});
    group = popup->AddComponent<CanvasGroup>();
    events = &world.service<EventSystem>();
  }
  GameObject* Box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* go = world.CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    // Boxes directly under the canvas are anchored to its (0, 0) corner, so pos is the centre in
    // screen pixels: the list spans x 140 to 940 and y 560 to 1360. Deeper boxes keep the default
    // anchors, where {0, 0} puts the button at the list's centre. The canvas must be set before
    // the first call.
    if (parent == canvas) rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    go->AddComponent<Image>();
    return go;
  }
  World world;
  GameObject *canvas = nullptr, *list = nullptr, *popup = nullptr;
  Dragger* dragger = nullptr;
  Button* button = nullptr;
  CanvasGroup* group = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, ATapOnAButtonClicksAndATapBesideItDoesNot) {
  events->PointerDown({540, 960});
  events->PointerUp({540, 960});
  // Still inside the list but below the button's y range of 900 to 1020.
  events->PointerDown({540, 700});
  events->PointerUp({540, 700});
  EXPECT_EQ(received, (std::vector<std::string>{"click"}));
}

TEST_F(EventSystemTest, ADragTakesThePointerFromTheButton) {
  events->PointerDown({540, 960});
  events->PointerMove({545, 960});  // under the threshold
  events->PointerMove({600, 960});
  events->PointerMove({650, 960});
  events->PointerUp({650, 960});
  EXPECT_EQ(received, (std::vector<std::string>{"begin", "end"}));
  // 650 - 540: the distance covered before the drag began is counted too.
  EXPECT_FLOAT_EQ(dragger->dragged, 110);
}

TEST_F(EventSystemTest, ReleasingOutsideThePressedButtonDoesNotClick) {
  // With the dragger off, a click is the one thing that could still be logged.
  dragger->setEnabled(false);
  events->PointerDown({540, 960});
  events->PointerUp({100, 100});
  EXPECT_TRUE(received.empty());
}

TEST_F(EventSystemTest, CanvasGroupsAndMasksDecideWhatTakesInput) {
  EXPECT_EQ(events->Raycast({540, 1500}), popup);
  EXPECT_TRUE(events->IsPointerOverUI({540, 1500}));
  group->blocksRaycasts = false;
  EXPECT_EQ(events->Raycast({540, 1500}), nullptr);
  EXPECT_FALSE(events->IsPointerOverUI({540, 1500}));
  EXPECT_FALSE(events->IsPointerOverUI({20, 20}));

  auto* listGroup = list->AddComponent<CanvasGroup>();
  listGroup->interactable = false;  // still hit, but the button ignores the tap
  events->PointerDown({540, 960});
  events->PointerUp({540, 960});
  EXPECT_TRUE(received.empty());
  listGroup->interactable = true;

  list->AddComponent<Mask>();
  button->GetComponent<RectTransform>()->setAnchoredPosition({0, 450});  // outside the list
  // The button now spans y 1350 to 1470 while the mask ends at 1360, so its centre at 1410 is cut
  // off. The popup also covers this point, but its group still lets rays through, hence null.
  EXPECT_EQ(events->Raycast({540, 960 + 450}), nullptr);
  EXPECT_FALSE(events->Tap(button->gameObject()));
}

TEST_F(EventSystemTest, AButtonScaledToNothingTakesNoTapAnywhere) {
  // Reward screens keep their buttons at scale 0 until they pop them in.
  button->transform()->setLocalScale({0, 0, 0});
  events->PointerDown({540, 960});
  events->PointerUp({540, 960});
  // A zero scale has no inverse to map a screen point into the button, so a point far away is
  // tried as well as the button's own position.
  events->PointerDown({100, 100});
  events->PointerUp({100, 100});
  EXPECT_TRUE(received.empty());
}

TEST_F(EventSystemTest, SliderFollowsThePointer) {
  GameObject* sliderObject = Box(canvas, "Slider", {540, 300}, {800, 60});
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  float reported = -1;
  slider->onValueChanged.Add([&](float v) { reported = v; });
  // The slider spans x 140 to 940, so this is 600 / 800 of the way: 7.5, rounded to 8. The later
  // move to 200 / 800 gives 2.5, which must become 3, so halves round up and not to the even
  // number.
  events->PointerDown({140 + 600, 300});
  EXPECT_FLOAT_EQ(slider->value(), 8);
  events->PointerMove({140 + 200, 300});
  events->PointerUp({140 + 200, 300});
  EXPECT_FLOAT_EQ(slider->value(), 3);
  EXPECT_FLOAT_EQ(reported, 3);
}

}  // namespace
}  // namespace engine
