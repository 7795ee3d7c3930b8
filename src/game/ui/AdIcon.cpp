#include "game/ui/AdIcon.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

SNIP_REGISTER_COMPONENT(AdIcon);

namespace {
#if defined(__ANDROID__)
constexpr bool kAndroid = true;
#else
constexpr bool kAndroid = false;
#endif
}  // namespace

void AdIcon::describe(engine::FieldVisitor& v) {
  v.field("ios", ios);
  v.field("android", android);
}

void AdIcon::Start() {
  if (android) android->SetActive(kAndroid);
  if (ios) ios->SetActive(!kAndroid);
}

}  // namespace game
