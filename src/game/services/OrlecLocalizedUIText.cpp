/*
 * Puts the translation of stringCode into the text component beside it. Awake has to find that
 * component first, because the later steps skip their work without it. The words are set at each
 * enable and again in Start, once the font for a language other than English has been chosen;
 * SafeGetText is a separate lookup for callers that have their own default.
 */
#include "game/services/OrlecLocalizedUIText.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/ui/EnableInLocalization.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecSdk.h"
#include "game/services/StaticHelper.h"

namespace game {

void OrlecLocalizedUIText::describe(engine::FieldVisitor& v) {
  v.field("stringCode", stringCode);
  v.field("changeFont", changeFont);
  v.field("useCondensedFont", useCondensedFont);
}

void OrlecLocalizedUIText::Awake() { text = GetComponent<engine::Text>(); }

void OrlecLocalizedUIText::OnEnable() { Localize(); }

void OrlecLocalizedUIText::Start() {
  const bool english =
      EnableInLocalization::GetActiveLanguage() == EnableInLocalization::Language::English;
  GameController* game = StaticHelper::gameController;
  if (!english && changeFont && game && text) {
    const std::string& font = useCondensedFont ? game->localizedFontCondensed : game->localizedFont;
    // An empty font name in the game controller keeps the font the text already has.
    if (!font.empty()) text->font = font;
  }
  Localize();
}

std::string OrlecLocalizedUIText::SafeGetText(const std::string& key,
                                              const std::string& defaultText) {
  const std::string localized = OrlecSdk::Sdk().LocalizedString(key);
  // Both an empty answer and the key echoed back count as a missing translation.
  return localized.empty() || localized == key ? defaultText : localized;
}

void OrlecLocalizedUIText::Localize() {
  if (!stringCode.empty()) SetText(OrlecSdk::Sdk().LocalizedString(stringCode));
}

void OrlecLocalizedUIText::SetText(const std::string& value) {
  std::string shown;
  shown.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash followed by the letter n becomes one line break, so those two characters shrink
    // to one. The length test leaves a backslash at the very end as it is.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      shown += '\n';
      ++i;
    } else {
      shown += value[i];
    }
  }
  // An empty translation leaves the present text standing instead of blanking it.
  if (text && !shown.empty()) text->text = shown;
}

SNIP_REGISTER_COMPONENT(OrlecLocalizedUIText);

}  // namespace game
