/*
 * Turns the device's language tag into one of a fixed set of languages and, at start, deactivates
 * the object when its authored condition fails. The tag is kept as it was given and parsed again
 * on each query: FromCode lowers it, cuts off the primary subtag, hands Chinese to ChineseOf and
 * looks the rest up in a table. GetActiveLanguage then folds a language without texts into
 * English. The tag is static and shared, so it has to be set before Start runs to influence the
 * object.
 */
#include "game/ui/EnableInLocalization.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

using Language = EnableInLocalization::Language;

// ISO 639-1 codes of the languages above (Chinese scripts are decided by the region or script).
constexpr std::pair<const char*, Language> kCodes[] = {
    {"en", Language::English},       {"ru", Language::Russian},
    {"de", Language::German},        {"fr", Language::French},
    {"es", Language::Spanish},       {"it", Language::Italian},
    {"pt", Language::Portuguese},    {"ja", Language::Japanese},
    {"ko", Language::Korean},        {"ar", Language::Arabic},
    {"af", Language::Afrikaans},     {"eu", Language::Basque},
    {"be", Language::Belarusian},    {"bg", Language::Bulgarian},
    {"ca", Language::Catalan},       {"cs", Language::Czech},
    {"da", Language::Danish},        {"nl", Language::Dutch},
    {"et", Language::Estonian},      {"fi", Language::Finnish},
    {"el", Language::Greek},         {"he", Language::Hebrew},
    {"hi", Language::Hindi},         {"hu", Language::Hungarian},
    {"is", Language::Icelandic},     {"id", Language::Indonesian},
    {"lv", Language::Latvian},       {"lt", Language::Lithuanian},
    {"no", Language::Norwegian},     {"nb", Language::Norwegian},
    {"nn", Language::Norwegian},     {"pl", Language::Polish},
    {"ro", Language::Romanian},      {"sh", Language::SerboCroatian},
    {"sr", Language::SerboCroatian}, {"hr", Language::SerboCroatian},
    {"sk", Language::Slovak},        {"sl", Language::Slovenian},
    {"sv", Language::Swedish},       {"th", Language::Thai},
    {"tr", Language::Turkish},       {"uk", Language::Ukrainian},
    {"vi", Language::Vietnamese},
};

// The languages the game has its own texts for.
constexpr Language kLocalized[] = {
    Language::Russian,
    Language::German,
    Language::French,
    Language::Spanish,
    Language::Italian,
    Language::Portuguese,
    Language::Japanese,
    Language::Chinese,
    Language::ChineseSimplified,
    Language::ChineseTraditional,
    Language::Korean,
    Language::Arabic,
};

// Taking unsigned char matters: std::tolower is undefined for negative values, which a plain char
// can hold for non-ASCII bytes.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "zh" alone is plain Chinese; a script subtag decides, else the region (Taiwan, Hong Kong and
// Macao write traditional characters).
Language ChineseOf(const std::string& subtags) {
  if (subtags.empty()) return Language::Chinese;
  bool traditionalRegion = false;
  size_t start = 0;
  // The bound includes size() because a trailing separator leaves start exactly there; substr then
  // yields an empty subtag that matches nothing.
  while (start <= subtags.size()) {
    const size_t end = std::min(subtags.find_first_of("-_", start), subtags.size());
    const std::string subtag = subtags.substr(start, end - start);
    // A script returns at once, so it wins over a region on either side of it: "tw-hans" is
    // simplified.
    if (subtag == "hant") return Language::ChineseTraditional;
    if (subtag == "hans") return Language::ChineseSimplified;
    if (subtag == "tw" || subtag == "hk" || subtag == "mo") traditionalRegion = true;
    start = end + 1;
  }
  // Regions other than the three above, such as "cn" or "sg", end up simplified.
  return traditionalRegion ? Language::ChineseTraditional : Language::ChineseSimplified;
}

}  // namespace

void EnableInLocalization::describe(engine::FieldVisitor& v) {
  v.field("language", language);
  v.field("not", not_);
}

void EnableInLocalization::Start() {
  const bool matches = language == GetActiveLanguage();
  // This only ever switches the object off. With German authored and a German device, matches is
  // true: the object stays when not_ is false and goes when it is true.
  if (matches == not_) gameObject()->SetActive(false);
}

EnableInLocalization::Language EnableInLocalization::GetActiveLanguage() {
  const Language device = DeviceLanguage();
  // A Dutch device, for example, yields English, so an object authored for Dutch matches on no
  // device.
  return std::find(std::begin(kLocalized), std::end(kLocalized), device) != std::end(kLocalized)
             ? device
             : Language::English;
}

void EnableInLocalization::SetDeviceLanguage(const std::string& code) { deviceLanguageCode = code; }

EnableInLocalization::Language EnableInLocalization::DeviceLanguage() {
  return FromCode(deviceLanguageCode);
}

EnableInLocalization::Language EnableInLocalization::FromCode(const std::string& code) {
  const std::string tag = Lower(code);
  const size_t split = tag.find_first_of("-_");
  const std::string primary = tag.substr(0, split);
  // Without a separator split is npos, and npos + 1 wraps to 0: "zh" itself would then be passed
  // as a subtag and come out simplified instead of plain Chinese.
  if (primary == "zh") return ChineseOf(split == std::string::npos ? "" : tag.substr(split + 1));
  for (const auto& [name, value] : kCodes)
    if (primary == name) return value;
  // Empty and unlisted codes end here.
  return Language::Unknown;
}

SNIP_REGISTER_COMPONENT(EnableInLocalization);

}  // namespace game
