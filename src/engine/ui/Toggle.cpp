/*
 * Keeps a stored on/off state and the visibility of its graphic in step, whether the state comes
 * from loaded fields, a call or a click.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Toggle);

void Toggle::describe(FieldVisitor& v) {
  Selectable::describe(v);
  v.field("isOn", isOn);
  v.field("graphic", graphic);
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::ShowGraphic() {
  if (graphic) graphic->setEnabled(isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
  // Setting the current value again notifies nobody.
  if (on == isOn) return;
  isOn = on;
  ShowGraphic();
  if (notify) onValueChanged(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine
