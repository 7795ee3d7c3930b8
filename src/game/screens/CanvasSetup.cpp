/*
 * Replaces the listeners of the debug button, if that child exists, with one that activates the
 * debug menu's object. The menu is looked up at each click, so it needn't exist when Awake runs.
 */
#include "game/screens/CanvasSetup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/screens/DebugUI.h"
#include "game/services/StaticHelper.h"

namespace game {

SNIP_REGISTER_COMPONENT(CanvasSetup);

void CanvasSetup::Awake() {
  engine::Transform* found = transform()->Find("DebugButton");
  auto* button = found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick.Clear();
  button->onClick.Add([] {
    if (DebugUI* menu = StaticHelper::debugUI) menu->gameObject()->SetActive(true);
  });
}

}  // namespace game
