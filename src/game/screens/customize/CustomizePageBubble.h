#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// One dot of the customize screen's page row: full for the page shown, hollow otherwise.
class CustomizePageBubble : public engine::Component {
 public:
  static constexpr float ACTIVE_SCALE = 1.25f;

  engine::Ref<engine::GameObject> activeBubble;
  engine::Ref<engine::GameObject> inActiveBubble;
  // Tapping a dot turns to its page.
  engine::Ref<engine::Button> button;

  void describe(engine::FieldVisitor& v) override;
  void SetActivated(bool active);
};

}  // namespace game
