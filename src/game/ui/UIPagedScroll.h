#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EnumJson.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A row (or column) of pages the player flicks through. The content follows the finger with
// growing resistance, and on release snaps to the previous, the same or the next page.
class UIPagedScroll : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  enum class ScrollDirection { Vertical = 0, Horizontal = 1 };

  engine::Ref<engine::RectTransform> Content;
  engine::Ref<engine::RectTransform> ViewPort;
  ScrollDirection direction = ScrollDirection::Horizontal;
  float snapInterval = 0.3f;
  float snapTimer = 0;
  engine::Vector2 snapStart;
  int currentPage = 0;
  float timeStart = 0;
  float moved = 0;
  bool scrolling = false;
  engine::Event<> OnDragStopped;

  void describe(engine::FieldVisitor& v) override;
  void Update() override;

  void ScrollToPage(int page, bool withAnimation);
  float GetPageX(int page) const;
  float GetPageY(int page) const;
  // Authoring aid: creates a "ViewPort" child with a "Content" row under it.
  void AddRequiredElements();

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;

 private:
  bool horizontal() const { return direction == ScrollDirection::Horizontal; }
  float PagePosition(int page) const;
  float ViewportSize() const;
  float Spacing() const;
  float ContentCoordinate() const;
  void SetContentCoordinate(float value);
  int PageCount() const;
};

SNIP_ENUM_JSON(UIPagedScroll::ScrollDirection,
               {UIPagedScroll::ScrollDirection::Vertical, "Vertical"},
               {UIPagedScroll::ScrollDirection::Horizontal, "Horizontal"})

}  // namespace game
