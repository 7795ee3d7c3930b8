/*
 * Switches two authored objects on or off at start to suit the running platform.
 */
#include "game/ui/PlatformEnabledObjects.h"

#include "engine/app/RuntimePlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

SNIP_REGISTER_COMPONENT(PlatformEnabledObjects);

void PlatformEnabledObjects::describe(engine::FieldVisitor& v) {
  v.field("android", android);
  v.field("ios", ios);
}

void PlatformEnabledObjects::Start() { Check(); }

void PlatformEnabledObjects::Check() {
  // Either reference may be empty; where both platform flags are false, both objects go off.
  if (android) android->SetActive(engine::RuntimePlatform::android);
  if (ios) ios->SetActive(engine::RuntimePlatform::ios);
}

}  // namespace game
