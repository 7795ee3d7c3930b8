#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace game {

// Shrinks a button while it is held and springs it back on release.
class UIButtonScaleAnim : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
 public:
  float scaleFrom = 1;
  float scaleTo = 0.9f;
  float scaleTime = 0;
  engine::tween::Ease ease = engine::tween::Ease::InSine;
  bool restartAnimation = true;
  engine::tween::TweenPtr activeTween;
  bool down = false;

  void describe(engine::FieldVisitor& v) override;
  // The button (or other selectable) on the same object, looked up on first use.
  engine::Selectable* Target();

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnPointerEnter(engine::PointerEventData& event) override;
  void OnPointerExit(engine::PointerEventData& event) override;

 private:
  bool Ignored();
  void ScaleTo(float scale);
  void SetAnimatorEnabled(bool enabled);
  engine::Ref<engine::Selectable> selectable_;
  bool lookedUp_ = false;
};

}  // namespace game
