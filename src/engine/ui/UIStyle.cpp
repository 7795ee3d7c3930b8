/*
 * Reads the style sheet on first use and keeps it in one static object that Apply and PaletteColor
 * reach through Loaded. Palette names inside styles are replaced while loading, so Apply only has
 * to write plain values into a component. A sheet that fails to load is kept along with its error,
 * and is not read again until the data folder changes or Reload is called.
 */
#include "engine/ui/UIStyle.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/Json.h"
#include "engine/scene/FieldJson.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {

constexpr const char* kStyleFile = "ui/style.json";

struct StyleSheet {
  std::string root;  // the data folder it was read from
  nlohmann::json palette = nlohmann::json::object();
  std::map<std::string, nlohmann::json> styles;
  std::string error;
};

StyleSheet& Sheet() {
  static StyleSheet sheet;
  return sheet;
}

// Works through nested objects and arrays, replacing strings such as "@green" by the palette's
// value. The value found is not resolved again, so a palette entry cannot refer to another one.
nlohmann::json ResolvePalette(const nlohmann::json& value, const nlohmann::json& palette) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (!s.empty() && s[0] == '@') {
      auto it = palette.find(s.substr(1));
      if (it == palette.end()) throw std::runtime_error("unknown palette colour '" + s + "'");
      return *it;
    }
  }
  if (value.is_object() || value.is_array()) {
    nlohmann::json out = value;
    for (auto& element : out) element = ResolvePalette(element, palette);
    return out;
  }
  return value;
}

const StyleSheet& Loaded() {
  StyleSheet& sheet = Sheet();
  std::string root = Assets::DataRoot().string();
  if (sheet.root == root) return sheet;
  sheet = StyleSheet{};
  // Set before reading, so that a failed load is remembered as well.
  sheet.root = root;
  std::string text, error;
  if (!Assets::ReadText(kStyleFile, text, error)) {
    sheet.error = kStyleFile + std::string(": ") + error;
    return sheet;
  }
  // With exceptions off, a syntax error yields a discarded value, which the check below turns into
  // the same kind of error as a wrong structure.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  try {
    if (parsed.is_discarded() || !parsed.is_object()) throw std::runtime_error("not a JSON object");
    if (parsed.contains("palette")) sheet.palette = parsed["palette"];
    if (!sheet.palette.is_object()) throw std::runtime_error("'palette' must be an object");
    if (parsed.contains("styles")) {
      const auto& styles = parsed["styles"];
      if (!styles.is_object()) throw std::runtime_error("'styles' must be an object");
      for (auto it = styles.begin(); it != styles.end(); ++it) {
        if (!it->is_object())
          throw std::runtime_error("style '" + it.key() + "' must be an object");
        sheet.styles[it.key()] = ResolvePalette(*it, sheet.palette);
      }
    }
  } catch (const std::exception& e) {
    sheet.error = kStyleFile + std::string(": ") + e.what();
    // One bad style rejects them all, so no half-loaded set is used; a palette that was read stays
    // available.
    sheet.styles.clear();
    Log::Error(sheet.error);
  }
  return sheet;
}

// Styles hold plain values only.
struct NoReferences final : RefCodec {
  nlohmann::json encode(Object*) override { return nullptr; }
  void decode(const std::string& fieldName, const nlohmann::json&, RefField&) override {
    throw FieldError(fieldName, "a style cannot hold references");
  }
};

}  // namespace

void UIStyle::Apply(Component& component, const std::string& styleName) {
  // An empty name means no style and does not even load the sheet.
  if (styleName.empty()) return;
  const StyleSheet& sheet = Loaded();
  auto it = sheet.styles.find(styleName);
  // Adds the load error, since a broken sheet makes its styles look unknown.
  if (it == sheet.styles.end())
    throw std::runtime_error("unknown style '" + styleName + "'" +
                             (sheet.error.empty() ? "" : " (" + sheet.error + ")"));
  NoReferences codec;
  try {
    ReadFields(component, it->second, codec, {});
  } catch (const FieldError& e) {
    // Rethrown with the style's name, as the field error alone does not say which style was being
    // applied.
    throw std::runtime_error("style '" + styleName + "': " + e.what());
  }
}

Color UIStyle::PaletteColor(const std::string& name) {
  const StyleSheet& sheet = Loaded();
  auto it = sheet.palette.find(name);
  // An entry that does not convert to a colour ends like a missing one: logged and magenta.
  try {
    if (it != sheet.palette.end()) return it->get<Color>();
  } catch (const std::exception&) {
  }
  Log::Error(std::string(kStyleFile) + ": no palette colour '" + name + "'");
  return {1, 0, 1, 1};
}

void UIStyle::Reload() { Sheet() = StyleSheet{}; }

}  // namespace engine
