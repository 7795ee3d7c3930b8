#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/ui/UIHeader.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UIPopup.h"

namespace game {

// Owns every panel, popup and header of the game and decides which are visible. Screens change
// only through it: entering a panel hides all others, popups wait in a queue, headers are shown
// per location. An element matches a class T when its object carries a component of class T.
class UIDirector : public engine::Component {
 public:
  enum class HeaderLocation : int32_t { ALL = 0, LEFT = 1, CENTER = 2, RIGHT = 3 };
  struct QueuedPopup {
    engine::Ref<UIPopup> popup;
    bool withAnimation = false;
  };

  std::vector<engine::Ref<UIPopup>> popups;
  std::vector<engine::Ref<UIPanel>> panels;
  std::vector<engine::Ref<UIHeader>> headersLeft;
  std::vector<engine::Ref<UIHeader>> headersCenter;
  std::vector<engine::Ref<UIHeader>> headersRight;
  std::vector<engine::Ref<UIHeader>> headersManualControl;
  std::vector<QueuedPopup> popupQueue;
  // The panel entered at start-up, by its registered component name.
  std::string startPanel = "MainMenu";

  void describe(engine::FieldVisitor& v) override;
  void Start() override;

  template <class T>
  T* GetPanel() const {
    return FirstMatch<T>(panels);
  }
  template <class T>
  T* GetPopup() const {
    return FirstMatch<T>(popups);
  }
  template <class T>
  T* GetHeader() const {
    for (const auto* list : {&headersLeft, &headersRight, &headersCenter, &headersManualControl})
      if (T* found = FirstMatch<T>(*list)) return found;
    return nullptr;
  }

  template <class T>
  void EnterPanel(bool withAnimation) {
    EnterPanelMatching(Matcher<T>(), withAnimation);
  }
  // The same, naming the panel's class by its registered component name.
  void EnterPanel(const std::string& typeName, bool withAnimation);
  void ExitAllPanels(bool withAnimation);

  template <class T>
  void EnterHeader(HeaderLocation location, bool popover, bool withAnimation) {
    EnterHeaderMatching(Matcher<T>(), location, popover, withAnimation);
  }
  void ExitAllHeaders(bool withAnimation);
  void ExitAllLeftHeaders(bool withAnimation);
  void ExitAllCenterHeaders(bool withAnimation);
  void ExitAllRightHeaders(bool withAnimation);

  template <class T>
  void AppendPopup(bool withAnimation) {
    AppendQueued(GetPopup<T>(), withAnimation);
  }
  template <class T>
  void PrependPopup(bool withAnimation) {
    PrependQueued(GetPopup<T>(), withAnimation);
  }
  void CloseAllPopups(bool withAnimation);
  void OnPopupClose();
  void OnPopupQueueChange();
  int FindPopupInQueue(const UIPopup* popup) const;

 private:
  using Match = std::function<bool(const UIElement*)>;
  template <class T>
  static Match Matcher() {
    return [](const UIElement* e) { return e->gameObject()->GetComponent<T>() != nullptr; };
  }
  template <class T, class E>
  static T* FirstMatch(const std::vector<engine::Ref<E>>& list) {
    for (const auto& element : list)
      if (element)
        if (T* found = element->gameObject()->template GetComponent<T>()) return found;
    return nullptr;
  }
  void EnterPanelMatching(const Match& match, bool withAnimation);
  void EnterHeaderMatching(const Match& match, HeaderLocation location, bool popover,
                           bool withAnimation);
  void AppendQueued(UIPopup* popup, bool withAnimation);
  void PrependQueued(UIPopup* popup, bool withAnimation);
  static void HideAll(const std::vector<engine::Ref<UIHeader>>& headers, bool withAnimation);
  bool SetupAll();
};

}  // namespace game
