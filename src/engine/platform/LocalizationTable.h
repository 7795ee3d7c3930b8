#pragma once
#include <map>
#include <string>

namespace engine {

// Localized texts from `localization/<code>.json` in the data folder: one JSON object of
// key -> text. English is the fallback for keys and languages without a text.
class LocalizationTable {
 public:
  static constexpr const char* kFallbackLanguage = "en";

  // Loads the language ("de", "pt-BR", "de_DE"; a region falls back to its language). A code
  // that is not a plain language tag is refused with a warning and English is used.
  void SetLanguage(const std::string& code);
  const std::string& language() const { return language_; }
  // The text for `key`: the language's, else English, else the key itself.
  std::string Get(const std::string& key) const;

  // Whether `code` is a language tag: 2-3 letters, optionally '-' or '_' and 2-8 letters/digits.
  static bool IsLanguageTag(const std::string& code);

 private:
  using Table = std::map<std::string, std::string>;
  static bool LoadTable(const std::string& code, Table& table, bool quiet);

  std::string language_;
  Table texts_;
  Table fallback_;
  bool fallbackLoaded_ = false;
};

}  // namespace engine
