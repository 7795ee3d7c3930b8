#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Something the player can press. It tints its target graphic while pressed or disabled and
// takes input only while it and every canvas group above it are interactable.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // its own graphic when not authored
  Color normalColor = Color::white();
  Color pressedColor = Color::FromRgba8(200, 200, 200);
  Color disabledColor = Color::FromRgba8(200, 200, 200, 128);

  void describe(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_ && hovered_; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;

 protected:
  void ApplyTint();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
