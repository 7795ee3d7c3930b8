#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class UIDirector;

// What panels, popups and headers share: the canvas group that fades them, the director that
// owns them and the events raised when a show or a hide has finished. Nothing happens before
// the director calls Setup.
class UIElement : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Event<> OnHidden;
  engine::Event<> OnShown;
  engine::Ref<UIDirector> owner;

  // Finds the canvas group on the element's own object. Without one it logs
  // "<kind> <object name> doesn't have canvas group." and returns false.
  bool Setup(UIDirector* director);
  // The element's own object is active (its parents are not consulted).
  bool IsVisible() const;
  bool IsInteractable() const;

  virtual void OnSetup() {}
  virtual void ShowAnimation(bool withAnimation);
  virtual void Hide(bool withAnimation);
  virtual void HideAnimation(bool withAnimation);
  virtual void OnShowFinished();
  virtual void OnHideFinished();

 protected:
  // "UI Panel ", "UI Popup ", "UI Header ".
  virtual const char* kindLabel() const = 0;
  virtual float fadeDuration() const = 0;
  virtual float showDelay() const = 0;
  // Switches the object on and input on or off.
  void Activate();
  void SetInput(bool on);
  // Stops the canvas group's running fade, also when the new state is set at once, so the late
  // completion of an interrupted fade can never hide or show the element again.
  void StopFade();
};

}  // namespace game
