#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// A short message that rises and fades out over a screen, then removes itself.
class FloatingErrorText : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  // How far the text rises, in canvas units.
  float rise = 120;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void SetText(const std::string& text);
};

}  // namespace game
