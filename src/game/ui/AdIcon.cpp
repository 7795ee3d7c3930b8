/*
 * Switches the two icon objects at start by the Android flag, so a platform other than Android
 * gets the ios one.
 */
#include "game/ui/AdIcon.h"

#include "engine/app/RuntimePlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

SNIP_REGISTER_COMPONENT(AdIcon);

void AdIcon::describe(engine::FieldVisitor& v) {
  v.field("ios", ios);
  v.field("android", android);
}

void AdIcon::Start() {
  if (android) android->SetActive(engine::RuntimePlatform::android);
  if (ios) ios->SetActive(!engine::RuntimePlatform::android);
}

}  // namespace game
