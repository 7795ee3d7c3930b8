#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A UI text filled from the publisher SDK's localized strings, switched to the game's localized
// font on devices that are not in English.
class OrlecLocalizedUIText : public engine::Component {
 public:
  // Authored: the localization key; empty keeps the authored text.
  std::string stringCode;
  bool changeFont = true;
  bool useCondensedFont = false;

  engine::Ref<engine::Text> text;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // The localized text for `key`, or `defaultText` when the SDK has none.
  static std::string SafeGetText(const std::string& key, const std::string& defaultText);
  void Localize();
  // Shows `value` with every backslash-n pair turned into a line break; an empty value leaves
  // the text as it is.
  void SetText(const std::string& value);
};

}  // namespace game
