#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along the slider from
// left to right. `fillRect` stretches to the value; `handleRect` sits at it.
class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  void describe(FieldVisitor& v) override;
  void Start() override;
  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float value, bool notify = true);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 private:
  void SetFromScreen(Vector2 screenPosition);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine
