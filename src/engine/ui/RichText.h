#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A piece of text in one colour; no colour means the text's own. Neighbouring runs always
// differ in colour.
struct TextRun {
  std::string text;
  std::optional<Color> color;
};

// Colour tags: "<color=orange>...</color>" and "<color=#ff8800>...</color>" nest; <b>, <i> and
// <size=..> are accepted and dropped. Anything else that looks like a tag stays as text.
class RichText {
 public:
  static std::vector<TextRun> Parse(const std::string& text);
  // The text without its tags.
  static std::string Strip(const std::string& text);
  // "orange", "#ff8800", "#ff880080"; nullopt for anything else.
  static std::optional<Color> ParseColor(const std::string& value);
};

}  // namespace engine
