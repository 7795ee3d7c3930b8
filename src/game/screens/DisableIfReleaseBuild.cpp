/*
 * Deactivates its object once, at start, unless the developer tools are available; nothing here
 * turns it back on.
 */
#include "game/screens/DisableIfReleaseBuild.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/services/DebugValues.h"

namespace game {

SNIP_REGISTER_COMPONENT(DisableIfReleaseBuild);

void DisableIfReleaseBuild::Start() {
  if (!DebugValues::DevToolsAvailable()) gameObject()->SetActive(false);
}

}  // namespace game
