#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch: a tap flips it; `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  void describe(FieldVisitor& v) override;
  void Start() override;
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(PointerEventData& event) override;

 private:
  void ShowGraphic();
};

}  // namespace engine
