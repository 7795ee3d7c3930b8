#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// Keeps the Android object active only on Android and the iOS object only on iOS.
class PlatformEnabledObjects : public engine::Component {
 public:
  engine::Ref<engine::GameObject> android;
  engine::Ref<engine::GameObject> ios;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Check();
};

}  // namespace game
