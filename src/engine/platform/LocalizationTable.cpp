/*
 * Keeps two tables, one for the chosen language and one for English, and looks a key up in that
 * order. SetLanguage checks the tag, then tries the regional file and the plain language file;
 * whichever loads sets language_, otherwise it stays English with texts_ empty. Until SetLanguage
 * has run, both tables are empty and Get returns the key itself.
 */
#include "engine/platform/LocalizationTable.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsLetters(const std::string& text, std::size_t from, std::size_t to, bool digitsToo) {
  for (std::size_t i = from; i < to; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalpha(c) && !(digitsToo && std::isdigit(c))) return false;
  }
  return true;
}

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// For "pt-BR" the separator is at 2, so primary is 2 and region is 5 - 2 - 1 = 2. "zh-Hans-CN" is
// refused, since its second hyphen is neither letter nor digit.
bool LocalizationTable::IsLanguageTag(const std::string& code) {
  std::size_t separator = code.find_first_of("-_");
  std::size_t primary = separator == std::string::npos ? code.size() : separator;
  if (primary < 2 || primary > 3 || !IsLetters(code, 0, primary, false)) return false;
  if (separator == std::string::npos) return true;
  std::size_t region = code.size() - separator - 1;
  return region >= 2 && region <= 8 && IsLetters(code, separator + 1, code.size(), true);
}

bool LocalizationTable::LoadTable(const std::string& code, Table& table, bool quiet) {
  std::string text;
  std::string error;
  const std::string asset = "localization/" + code + ".json";
  if (!Assets::ReadText(asset, text, error)) {
    if (!quiet) Log::Warning("No localization for '" + code + "': " + error);
    return false;
  }
  // With exceptions off, bad text yields a discarded value, which is not an object either.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    Log::Warning("Localization " + asset + " is not a JSON object of texts; ignored.");
    return false;
  }
  table.clear();
  const std::string where = "Localization " + asset + ": '";
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_string())
      table[key] = value.get<std::string>();
    else
      Log::Warning(where + key + "' is not a text; ignored.");
  }
  return true;
}

void LocalizationTable::SetLanguage(const std::string& code) {
  // Loaded once; a failed load is tried again at the next call.
  if (!fallbackLoaded_) fallbackLoaded_ = LoadTable(kFallbackLanguage, fallback_, false);
  texts_.clear();
  language_ = kFallbackLanguage;
  if (!IsLanguageTag(code)) {
    Log::Warning("Language code '" + code + "' is not a language tag; using English.");
    return;
  }
  std::size_t separator = code.find_first_of("-_");
  std::string primary = Lowercase(code.substr(0, separator));
  // "DE_AT" becomes "de-AT": the language is lowercased, the region keeps its case.
  std::string full =
      separator == std::string::npos ? primary : primary + "-" + code.substr(separator + 1);
  if (full != primary && LoadTable(full, texts_, true)) {
    language_ = full;
    return;
  }
  // English texts are already in fallback_, so "en-GB" without its own file ends here.
  if (primary == kFallbackLanguage) return;
  if (LoadTable(primary, texts_, false)) language_ = primary;
}

std::string LocalizationTable::Get(const std::string& key) const {
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  if (auto it = fallback_.find(key); it != fallback_.end()) return it->second;
  return key;
}

}  // namespace engine
