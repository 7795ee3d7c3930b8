/*
 * Declares a component that compares an authored language with the active one and hides its object
 * accordingly. The device tag is one static string for all instances; the static functions read it
 * in two stages, first as the device's own language, then as the language the game shows. The JSON
 * table at the end gives the enumerators their text names.
 */
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/EnumJson.h"

namespace game {

// Shows its object only on devices of one language (or, with `not`, on all others). Languages
// the game has no texts for count as English.
class EnableInLocalization : public engine::Component {
 public:
  // A new language needs an enumerator here, a row in the JSON table below, a code in kCodes and,
  // if the game has texts for it, an entry in kLocalized.
  enum class Language {
    English,
    Russian,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Japanese,
    // The three Chinese values are compared exactly: an object authored as Chinese matches a bare
    // "zh" but not "zh_TW", which is ChineseTraditional.
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Korean,
    Arabic,
    Afrikaans,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Czech,
    Danish,
    Dutch,
    Estonian,
    Finnish,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Latvian,
    Lithuanian,
    // Stands for three codes: "no", "nb" and "nn".
    Norwegian,
    Polish,
    Romanian,
    // Stands for "sh", "sr" and "hr" alike.
    SerboCroatian,
    Slovak,
    Slovenian,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    // The result for a code that is not in the table; GetActiveLanguage turns it into English.
    Unknown,
  };

  Language language = Language::English;
  // The trailing underscore is needed because `not` is an operator keyword in C++; the field is
  // still described as "not".
  bool not_ = false;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;

  // The device language when the game has texts for it, else English.
  static Language GetActiveLanguage();
  // The device's language tag ("de", "pt-BR", "zh_TW"); the app sets it at start-up.
  static void SetDeviceLanguage(const std::string& code);
  // The language before the fallback to English: "nl" gives Dutch here, while GetActiveLanguage
  // gives English.
  static Language DeviceLanguage();
  // Ignores case and accepts "-" or "_" as separator. Outside Chinese only the part before the
  // first separator counts, so "pt-BR" and "pt_PT" both give Portuguese.
  static Language FromCode(const std::string& code);

 private:
  // Starts as "en", so a query made before SetDeviceLanguage answers English.
  static inline std::string deviceLanguageCode = "en";
};

// Has to be kept in step with the enum by hand. The text names are separate from the enumerators,
// so renaming a string here changes the form in which a language is written in data.
SNIP_ENUM_JSON(EnableInLocalization::Language, {EnableInLocalization::Language::English, "English"},
               {EnableInLocalization::Language::Russian, "Russian"},
               {EnableInLocalization::Language::German, "German"},
               {EnableInLocalization::Language::French, "French"},
               {EnableInLocalization::Language::Spanish, "Spanish"},
               {EnableInLocalization::Language::Italian, "Italian"},
               {EnableInLocalization::Language::Portuguese, "Portuguese"},
               {EnableInLocalization::Language::Japanese, "Japanese"},
               {EnableInLocalization::Language::Chinese, "Chinese"},
               {EnableInLocalization::Language::ChineseSimplified, "ChineseSimplified"},
               {EnableInLocalization::Language::ChineseTraditional, "ChineseTraditional"},
               {EnableInLocalization::Language::Korean, "Korean"},
               {EnableInLocalization::Language::Arabic, "Arabic"},
               {EnableInLocalization::Language::Afrikaans, "Afrikaans"},
               {EnableInLocalization::Language::Basque, "Basque"},
               {EnableInLocalization::Language::Belarusian, "Belarusian"},
               {EnableInLocalization::Language::Bulgarian, "Bulgarian"},
               {EnableInLocalization::Language::Catalan, "Catalan"},
               {EnableInLocalization::Language::Czech, "Czech"},
               {EnableInLocalization::Language::Danish, "Danish"},
               {EnableInLocalization::Language::Dutch, "Dutch"},
               {EnableInLocalization::Language::Estonian, "Estonian"},
               {EnableInLocalization::Language::Finnish, "Finnish"},
               {EnableInLocalization::Language::Greek, "Greek"},
               {EnableInLocalization::Language::Hebrew, "Hebrew"},
               {EnableInLocalization::Language::Hindi, "Hindi"},
               {EnableInLocalization::Language::Hungarian, "Hungarian"},
               {EnableInLocalization::Language::Icelandic, "Icelandic"},
               {EnableInLocalization::Language::Indonesian, "Indonesian"},
               {EnableInLocalization::Language::Latvian, "Latvian"},
               {EnableInLocalization::Language::Lithuanian, "Lithuanian"},
               {EnableInLocalization::Language::Norwegian, "Norwegian"},
               {EnableInLocalization::Language::Polish, "Polish"},
               {EnableInLocalization::Language::Romanian, "Romanian"},
               {EnableInLocalization::Language::SerboCroatian, "SerboCroatian"},
               {EnableInLocalization::Language::Slovak, "Slovak"},
               {EnableInLocalization::Language::Slovenian, "Slovenian"},
               {EnableInLocalization::Language::Swedish, "Swedish"},
               {EnableInLocalization::Language::Thai, "Thai"},
               {EnableInLocalization::Language::Turkish, "Turkish"},
               {EnableInLocalization::Language::Ukrainian, "Ukrainian"},
               {EnableInLocalization::Language::Vietnamese, "Vietnamese"},
               {EnableInLocalization::Language::Unknown, "Unknown"})

}  // namespace game
