/*
 * Checks how canvases scale to the screen, how rectangles follow their anchors, how nested canvas
 * groups combine and how layout groups place and size their children. Tests build a small object
 * tree in the fixture's world, set fields on the components, and call UpdateLayout on the UI
 * system before reading computed sizes and corners. The screen size comes from the Display service
 * of the same world, so a test can resize it and lay out again.
 */
#include <gtest/gtest.h>

#include "engine/app/Display.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

class CanvasLayoutTest : public ::testing::Test {
 protected:
  // Time is reset through a static call and is not part of the world, so a new world alone would
  // not reset it.
  void SetUp() override { Time::Reset(); }
  void Screen(int w, int h) {
    Display& display = world.service<Display>();
    display.width = w;
    display.height = h;
  }
  // This method hides the component type of the same name inside the fixture and its tests, which
  // is why the type is written engine::Canvas there.
  GameObject* Canvas() {
    GameObject* go = world.CreateGameObject("Canvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<engine::Canvas>();
    return go;
  }
  // The size goes into sizeDelta, which equals the final size only while both anchors coincide.
  // With stretched anchors it is added to the anchored span.
  RectTransform* Child(GameObject* parent, Vector2 size) {
    auto* rt = world.CreateGameObject("Child", parent->transform())->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  World world;
};

TEST_F(CanvasLayoutTest, CanvasScalesFromTheReferenceByWidth) {
  // The scale is the screen width over 1080, and the canvas height is the screen height divided by
  // that scale: 540 / 1080 = 0.5 and 1080 / 0.5 = 2160.
  struct Case {
    int w, h;
    float scale, canvasHeight;
  } cases[] = {{540, 1080, 0.5f, 2160}, {1080, 2340, 1.f, 2340}, {1080, 1920, 1.f, 1920}};
  for (const Case& c : cases) {
    Screen(c.w, c.h);
    GameObject* canvas = Canvas();
    world.service<UISystem>().UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::Canvas>()->scaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(canvas->GetComponent<RectTransform>()->size().y, c.canvasHeight);
    // World space is screen pixels: the canvas covers the screen exactly.
    auto corners = canvas->GetComponent<RectTransform>()->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right.
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 1e-3f);
    // Each case gets its own canvas, so the old one is removed before the next is laid out.
    world.DestroyImmediate(canvas);
  }
}

TEST_F(CanvasLayoutTest, ExpandScalesByWidthOnTallScreensAndByHeightOnWideOnes) {
  // Expand takes the smaller of width / 1080 and height / 1920, so the canvas never falls below
  // the reference size. For 800 x 900 these are 0.74 and 0.46875; the second wins and the width
  // becomes 800 / 0.46875 = 1706.67.
  struct Case {
    int w, h;
    float scale, canvasWidth, canvasHeight;
  } cases[] = {{540, 1080, 0.5f, 1080, 2160},
               {1080, 2340, 1.f, 1080, 2340},
               {1920, 1080, 0.5625f, 3413.3333f, 1920},
               {800, 900, 0.46875f, 1706.6666f, 1920}};
  for (const Case& c : cases) {
    Screen(c.w, c.h);
    GameObject* canvas = Canvas();
    canvas->GetComponent<engine::Canvas>()->screenMatchMode =
        engine::Canvas::ScreenMatchMode::Expand;
    world.service<UISystem>().UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::Canvas>()->scaleFactor(), c.scale) << c.w;
    EXPECT_NEAR(canvas->GetComponent<RectTransform>()->size().x, c.canvasWidth, 0.01f) << c.w;
    EXPECT_NEAR(canvas->GetComponent<RectTransform>()->size().y, c.canvasHeight, 0.01f) << c.w;
    world.DestroyImmediate(canvas);
  }
}

TEST_F(CanvasLayoutTest, AnchorsPivotAndStretchFollowTheParent) {
  Screen(1080, 1920);
  GameObject* canvas = Canvas();
  RectTransform* top = Child(canvas, {200, 100});
  // Both anchors sit at the middle of the top edge, so the offset of -110 is measured from the
  // top. The upper corner lies half the height of 100 above the centre.
  top->anchorMin = top->anchorMax = {0.5f, 1};
  top->setAnchoredPosition({0, -110});
  RectTransform* stretch = Child(canvas, {-100, -200});
  // The anchors span the whole canvas, so the negative size acts as a margin: 1080 - 100 = 980 and
  // 1920 - 200 = 1720.
  stretch->anchorMin = {0, 0};
  stretch->anchorMax = {1, 1};
  world.service<UISystem>().UpdateLayout();
  EXPECT_FLOAT_EQ(top->GetWorldCorners()[2].y, 1920 - 110 + 50);
  EXPECT_EQ(stretch->size(), Vector2(980, 1720));

  // Only the height changes, so the scale stays 1 and the stretched height grows to 2340 - 200 =
  // 2140.
  Screen(1080, 2340);
  world.service<UISystem>().UpdateLayout();
  EXPECT_FLOAT_EQ(top->GetWorldCorners()[2].y, 2340 - 110 + 50);  // still 110 below the top
  EXPECT_EQ(stretch->size(), Vector2(980, 2140));
  EXPECT_EQ(top->anchoredPosition(), Vector2(0, -110));
}

TEST_F(CanvasLayoutTest, MovesMadeOnTheTransformFoldIntoTheAnchoredPosition) {
  GameObject* canvas = Canvas();
  RectTransform* rt = Child(canvas, {100, 100});
  rt->setAnchoredPosition({10, 20});
  // Moves the transform directly, bypassing the anchored position, which must still report 10 + 5
  // without a layout pass.
  rt->transform()->setLocalPosition(rt->transform()->localPosition() + Vector3{5, 0, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(15, 20));
}

TEST_F(CanvasLayoutTest, NestedGroupsMultiplyAlphaAndCombineFlags) {
  GameObject* outer = world.CreateGameObject("Outer");
  auto* a = outer->AddComponent<CanvasGroup>();
  a->alpha = 0.5f;
  a->interactable = false;
  GameObject* inner = world.CreateGameObject("Inner", outer->transform());
  auto* b = inner->AddComponent<CanvasGroup>();
  b->alpha = 0.5f;
  // Alpha multiplies to 0.5 * 0.5 = 0.25, and one group that is not interactable is enough to
  // switch the whole chain off. Raycasts stay blocked because neither group clears that flag.
  GroupState state = ResolveGroups(inner);
  EXPECT_FLOAT_EQ(state.alpha, 0.25f);
  EXPECT_FALSE(state.interactable);
  EXPECT_TRUE(state.blocksRaycasts);
  // The inner group now stands alone, so its own alpha and its default flags apply.
  b->ignoreParentGroups = true;
  state = ResolveGroups(inner);
  EXPECT_FLOAT_EQ(state.alpha, 0.5f);
  EXPECT_TRUE(state.interactable);
}

TEST_F(CanvasLayoutTest, LayoutGroupsArrangeWithPaddingSpacingAndExpansion) {
  GameObject* canvas = Canvas();
  RectTransform* row = Child(canvas, {500, 100});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->paddingLeft = 10;
  group->spacing = 20;
  group->childAlignment = TextAnchor::MiddleLeft;
  RectTransform* a = Child(row->gameObject(), {100, 50});
  RectTransform* b = Child(row->gameObject(), {60, 80});
  world.service<UISystem>().UpdateLayout();
  // Positions are measured from the row's own corner, so its place on the canvas does not matter.
  Vector3 rowLeft = row->GetWorldCorners()[0];
  EXPECT_FLOAT_EQ(a->GetWorldCorners()[0].x - rowLeft.x, 10);
  // Padding 10, first child 100 and spacing 20 add up to 130.
  EXPECT_FLOAT_EQ(b->GetWorldCorners()[0].x - rowLeft.x, 130);
  EXPECT_FLOAT_EQ(a->GetWorldCorners()[0].y - rowLeft.y, 25);  // centred vertically

  // Control lets the group set the size of its children, and force expand shares out the space
  // left over.
  group->childControlWidth = group->childForceExpandWidth = true;
  group->childControlHeight = group->childForceExpandHeight = true;
  world.service<UISystem>().UpdateLayout();
  EXPECT_FLOAT_EQ(a->size().x, 100 + 155);  // 500 - 10 - 20 - 160 = 310 free units shared by two
  EXPECT_FLOAT_EQ(b->size().x, 60 + 155);
  // There is no vertical padding, so the child fills the full row height.
  EXPECT_FLOAT_EQ(b->size().y, 100);
  world.service<UISystem>().UpdateLayout();  // a second pass must not grow them again
  EXPECT_FLOAT_EQ(a->size().x, 255);

  RectTransform* column = Child(canvas, {0, 0});
  column->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Child(column->gameObject(), {40, 30});
  RectTransform* tall = Child(column->gameObject(), {70, 30});
  // The ignored child must count for neither axis. The column is as wide as the wider remaining
  // child, 50, and as high as 30 + 10 + 60 = 100; counting the ignored one would give 70 by 140.
  tall->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  Child(column->gameObject(), {50, 60});
  world.service<UISystem>().UpdateLayout();
  EXPECT_EQ(column->size(), Vector2(50, 100));
}

}  // namespace
}  // namespace engine
