/*
 * Slides a content rectangle so that one of its pages lines up with the viewport. OnDrag shifts
 * the content directly; on release OnEndDrag picks currentPage, and Update then eases the content
 * from snapStart to that page. The scrolling flag keeps the two apart, so Update leaves the
 * content alone during a drag.
 */
#include "game/ui/UIPagedScroll.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Mathf::Clamp01;
using engine::Mathf::PI;

SNIP_REGISTER_COMPONENT(UIPagedScroll);

namespace {
constexpr float kFlickSeconds = 0.4f;
constexpr float kPreviousWeight = 0.55f;
constexpr float kNextWeight = 0.6f;
}  // namespace

void UIPagedScroll::describe(engine::FieldVisitor& v) {
  v.field("Content", Content);
  v.field("ViewPort", ViewPort);
  v.field("direction", direction);
  v.field("snapInterval", snapInterval);
  v.field("currentPage", currentPage);
}

float UIPagedScroll::Spacing() const {
  // The gap comes from the content's layout group, so page positions follow the authored spacing;
  // without a group it is 0.
  auto* group = Content ? Content->gameObject()->GetComponent<engine::LayoutGroup>() : nullptr;
  return group ? group->spacing : 0.f;
}

float UIPagedScroll::ViewportSize() const {
  if (!ViewPort) return 0;
  engine::Vector2 size = ViewPort->size();
  return horizontal() ? size.x : size.y;
}

float UIPagedScroll::GetPageX(int page) const {
  float width = ViewPort ? ViewPort->size().x : 0.f;
  // Later pages lie to the right, so the content moves left: with width 300 and spacing 20, page 2
  // is at -640.
  return -static_cast<float>(page) * (width + Spacing());
}

float UIPagedScroll::GetPageY(int page) const {
  float height = ViewPort ? ViewPort->size().y : 0.f;
  // Positive, because the content moves up to reveal lower pages.
  return static_cast<float>(page) * (height + Spacing());
}

float UIPagedScroll::PagePosition(int page) const {
  return horizontal() ? GetPageX(page) : GetPageY(page);
}

float UIPagedScroll::ContentCoordinate() const {
  engine::Vector2 p = Content->anchoredPosition();
  return horizontal() ? p.x : p.y;
}

void UIPagedScroll::SetContentCoordinate(float value) {
  engine::Vector2 p = Content->anchoredPosition();
  (horizontal() ? p.x : p.y) = value;
  Content->setAnchoredPosition(p);
}

int UIPagedScroll::PageCount() const { return Content ? Content->transform()->childCount() : 0; }

void UIPagedScroll::Update() {
  if (scrolling || !Content) return;
  snapTimer += engine::Time::deltaTime;
  float start = horizontal() ? snapStart.x : snapStart.y;
  float t = snapInterval > 0 ? Clamp01(snapTimer / snapInterval) : 1.f;
  // A quarter sine starts fast and slows down: halfway through the interval about 71% of the
  // distance is covered. Once t reaches 1 the content is held on the page every frame, so it also
  // follows a change of viewport size.
  SetContentCoordinate(start + (PagePosition(currentPage) - start) * std::sin(PI / 2 * t));
}

void UIPagedScroll::OnBeginDrag(engine::PointerEventData&) {
  scrolling = true;
  timeStart = engine::Time::time;
  // Sums the damped steps of this drag; OnDrag derives the resistance from it and OnEndDrag the
  // speed.
  moved = 0;
  snapTimer = 0;
}

void UIPagedScroll::OnDrag(engine::PointerEventData& event) {
  if (!Content) return;
  engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
  // The pointer delta is divided by the root canvas scale to match the content's units: 100 at
  // scale 2 moves 50.
  float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
  float d = (horizontal() ? event.delta.x : event.delta.y) / scale;
  float w = ViewportSize();
  if (w <= 0) return;
  // Resistance grows with the distance dragged. In a 400 wide viewport a delta of 10 moves almost
  // 10 at first, but about 7.1 once moved is 190, as sin(PI / 2 * 0.5) is 0.71. At a full viewport
  // the factor is 0, so one drag can't pass it.
  float step = d * std::sin(PI / 2 * Clamp01((w - std::fabs(d + moved)) / w));
  SetContentCoordinate(ContentCoordinate() + step);
  moved += step;
}

void UIPagedScroll::OnEndDrag(engine::PointerEventData&) {
  if (!Content) return;
  const int count = PageCount();
  const float elapsed = engine::Time::time - timeStart;
  const float w = ViewportSize();
  scrolling = false;
  int target = currentPage;
  // A flick is a short drag whose average speed exceeds one viewport per second: 100 units in 0.2
  // seconds is 500 per second, enough for a viewport of 400.
  if (elapsed > 0 && elapsed < kFlickSeconds && std::fabs(moved / elapsed) > w) {
    bool towardPrevious = horizontal() ? moved > 0 : moved < 0;
    target = towardPrevious ? currentPage - 1 : currentPage + 1;
  } else {
    float c = ContentCoordinate();
    // Otherwise the nearest page wins, with the neighbours' distances shrunk so that less than
    // half a page is enough. With pages 400 apart, the next page wins beyond 150 units, where (400
    // - 150) * 0.6 equals 150, and the previous one beyond about 142.
    float e = std::fabs(PagePosition(currentPage - 1) - c) * kPreviousWeight;
    float f = std::fabs(PagePosition(currentPage + 1) - c) * kNextWeight;
    float g = std::fabs(PagePosition(currentPage) - c);
    float m = std::min({e, f, g});
    if (m == e)
      target = currentPage - 1;
    else if (m == f)
      target = currentPage + 1;
  }
  // On the first page a target of -1 becomes 0, and past the last page the target is ignored, so
  // the content snaps back.
  if (target < currentPage) currentPage = std::max(0, target);
  if (target > currentPage && target < count) currentPage = target;
  // The ease starts where the finger let go.
  snapStart = Content->anchoredPosition();
  snapTimer = 0;
  OnDragStopped();
}

void UIPagedScroll::ScrollToPage(int page, bool withAnimation) {
  // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs low
  // <= high.
  page = std::clamp(page, 0, std::max(0, PageCount() - 1));
  // Asking for the current page raises no event.
  if (page == currentPage) return;
  currentPage = page;
  if (withAnimation) {
    moved = 0;
    snapTimer = 0;
  } else if (Content) {
    if (horizontal()) SetContentCoordinate(GetPageX(page));
    // In a horizontal scroller the start now equals the page position, so Update has no distance
    // left to cover, whatever snapTimer holds.
    snapStart.x = Content->anchoredPosition().x;
  }
  OnDragStopped();
}

void UIPagedScroll::AddRequiredElements() {
  if (ViewPort || Content) {
    engine::Log::Warning("[AddRequiredElements()] Not executing. Elements already exist.");
    return;
  }
  auto* self = GetComponent<engine::RectTransform>();
  if (!self) self = gameObject()->AddComponent<engine::RectTransform>();
  engine::Vector2 size = self->size();
  std::ostringstream message;
  message << "[AddRequiredElements()] Scroller size: " << size.x << " x " << size.y;
  engine::Log::Info(message.str());

  engine::World& w = world();
  engine::GameObject* viewport = w.CreateGameObject("ViewPort", transform());
  auto* viewportRect = viewport->AddComponent<engine::RectTransform>();
  viewportRect->sizeDelta = {size.x * 0.9f, size.y};
  viewportRect->setAnchoredPosition({0, 0});
  viewport->AddComponent<engine::Image>()->color = {1, 0, 0, 1};

  engine::GameObject* content = w.CreateGameObject("Content", viewport->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  // Anchored and pivoted at the left middle, so coordinate 0 puts the first page at the viewport's
  // left edge, as GetPageX expects.
  contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0, 0.5f};
  contentRect->setAnchoredPosition({0, 0});
  auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
  row->childControlWidth = false;
  row->childForceExpandWidth = false;
  row->childControlHeight = true;
  row->childForceExpandHeight = true;
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  content->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
  ViewPort = viewportRect;
  Content = contentRect;
}

}  // namespace game
