#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// Shows the video icon of the platform the game runs on.
class AdIcon : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ios;
  engine::Ref<engine::GameObject> android;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
