/*
 * Shows and hides the registered panels, headers and popups. Start sets the elements up and, if
 * that succeeds, brings the screen to its first state. Panels and headers are switched by a match
 * function that the typed and the by-name calls share. Popups pass through popupQueue: each change
 * to it ends in OnPopupQueueChange, which shows the front entry, and OnPopupClose removes that
 * entry to let the next one come up.
 */
#include "game/ui/UIDirector.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIDirector);

namespace {

// Lists are copied before walking them: a show or hide may run code that touches the director.
template <class E>
std::vector<engine::Ref<E>> Snapshot(const std::vector<engine::Ref<E>>& list) {
  return list;
}

}  // namespace

void UIDirector::describe(engine::FieldVisitor& v) {
  v.field("popups", popups);
  v.field("panels", panels);
  v.field("headersLeft", headersLeft);
  v.field("headersCenter", headersCenter);
  v.field("headersRight", headersRight);
  v.field("headersManualControl", headersManualControl);
  v.field("startPanel", startPanel);
}

// Stops at the first element whose Setup returns false, leaving the later ones without setup;
// empty references are skipped.
bool UIDirector::SetupAll() {
  for (const auto& popup : Snapshot(popups))
    if (popup && !popup->Setup(this)) return false;
  for (const auto& panel : Snapshot(panels))
    if (panel && !panel->Setup(this)) return false;
  for (const auto* list : {&headersLeft, &headersCenter, &headersRight, &headersManualControl})
    for (const auto& header : Snapshot(*list))
      if (header && !header->Setup(this)) return false;
  return true;
}

void UIDirector::Start() {
  if (!SetupAll()) return;
  // Left, right and manually controlled headers keep the state they were authored in.
  HideAll(headersCenter, false);
  CloseAllPopups(false);
  EnterPanel(startPanel, false);
}

void UIDirector::EnterPanel(const std::string& typeName, bool withAnimation) {
  EnterPanelMatching(
      [&typeName](const UIElement* e) {
        // A component being destroyed no longer counts as a match.
        for (const auto& c : e->gameObject()->components())
          if (c->typeName() == typeName && !c->isDestroying()) return true;
        return false;
      },
      withAnimation);
}

void UIDirector::EnterPanelMatching(const Match& match, bool withAnimation) {
  // Both passes walk the same copy, so they judge the same panels even if a Hide changes the list.
  // Hiding comes first; when nothing matches, all panels end up hidden.
  auto list = Snapshot(panels);
  for (const auto& panel : list)
    if (panel && !match(panel.get())) panel->Hide(withAnimation);
  for (const auto& panel : list)
    if (panel && match(panel.get())) panel->Show(withAnimation);
}

void UIDirector::ExitAllPanels(bool withAnimation) {
  for (const auto& panel : Snapshot(panels))
    if (panel) panel->Hide(withAnimation);
}

void UIDirector::EnterHeaderMatching(const Match& match, HeaderLocation location, bool popover,
                                     bool withAnimation) {
  // Holds pointers to the member lists, not copies. ALL means left, right and centre;
  // headersManualControl is not touched by any location.
  std::vector<const std::vector<engine::Ref<UIHeader>>*> selected;
  if (location == HeaderLocation::ALL || location == HeaderLocation::LEFT)
    selected.push_back(&headersLeft);
  if (location == HeaderLocation::RIGHT || location == HeaderLocation::ALL)
    selected.push_back(&headersRight);
  if (location == HeaderLocation::ALL || location == HeaderLocation::CENTER)
    selected.push_back(&headersCenter);
  for (const auto* list : selected)
    for (const auto& header : Snapshot(*list)) {
      if (!header) continue;
      if (match(header.get()))
        header->Show(withAnimation, popover);
      else
        header->Hide(withAnimation);
    }
}

void UIDirector::HideAll(const std::vector<engine::Ref<UIHeader>>& headers, bool withAnimation) {
  for (const auto& header : Snapshot(headers))
    if (header) header->Hide(withAnimation);
}

void UIDirector::ExitAllHeaders(bool withAnimation) {
  HideAll(headersLeft, withAnimation);
  HideAll(headersRight, withAnimation);
  HideAll(headersCenter, withAnimation);
}

void UIDirector::ExitAllLeftHeaders(bool withAnimation) { HideAll(headersLeft, withAnimation); }
void UIDirector::ExitAllCenterHeaders(bool withAnimation) { HideAll(headersCenter, withAnimation); }
void UIDirector::ExitAllRightHeaders(bool withAnimation) { HideAll(headersRight, withAnimation); }

void UIDirector::AppendQueued(UIPopup* popup, bool withAnimation) {
  // A popup already queued keeps its place and its earlier animation setting.
  if (!popup || FindPopupInQueue(popup) != -1) return;
  popupQueue.push_back({popup, withAnimation});
  OnPopupQueueChange();
}

void UIDirector::PrependQueued(UIPopup* popup, bool withAnimation) {
  if (!popup) return;
  // Erasing first keeps each popup unique: with A, B queued, prepending B gives B, A. A popup
  // already on show is not hidden, just moved back in the queue.
  if (int index = FindPopupInQueue(popup); index != -1)
    popupQueue.erase(popupQueue.begin() + index);
  popupQueue.insert(popupQueue.begin(), {popup, withAnimation});
  OnPopupQueueChange();
}

void UIDirector::CloseAllPopups(bool withAnimation) {
  // Walks the registered popups and leaves popupQueue itself alone.
  for (const auto& popup : Snapshot(popups))
    if (popup) popup->Hide(withAnimation);
}

void UIDirector::OnPopupClose() {
  if (popupQueue.empty()) return;
  // Takes off the front entry without asking which popup closed.
  popupQueue.erase(popupQueue.begin());
  OnPopupQueueChange();
}

void UIDirector::OnPopupQueueChange() {
  if (popupQueue.empty()) return;
  // Copied, because Show may run code that changes the queue and would invalidate a reference into
  // it.
  QueuedPopup head = popupQueue.front();
  if (!head.popup) {
    // A destroyed popup counts as absent: drop it and try the next one.
    popupQueue.erase(popupQueue.begin());
    // Each round removes one entry, so the recursion ends at a live popup or an empty queue.
    OnPopupQueueChange();
    return;
  }
  // Appending behind a visible popup also leads here and must not show it again.
  if (head.popup->IsVisible()) return;
  head.popup->Show(head.withAnimation);
}

int UIDirector::FindPopupInQueue(const UIPopup* popup) const {
  for (size_t i = 0; i < popupQueue.size(); ++i)
    if (popupQueue[i].popup.get() == popup) return static_cast<int>(i);
  return -1;
}

}  // namespace game
