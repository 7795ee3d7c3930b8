/*
 * Scans text once from left to right, cutting it into runs where a recognised tag changes the
 * colour in force. ReadTag classifies whatever follows a '<', while Parse keeps a stack of open
 * colours and collects plain characters, which its flush step turns into a run under the innermost
 * colour. Strip reuses Parse, so both agree on what counts as a tag. Malformed input raises no
 * error: a tag that can't be read stays in the output as ordinary characters.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <map>

namespace engine {
namespace {

// Gives 0 to 15 for a hex digit in either case and -1 for other characters, which makes ParseColor
// reject the whole value. The cast is needed because tolower must not be handed a plain negative
// char.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Keys must be lowercase, because ParseColor lowercases the name before the lookup and an entry
// with a capital would never match. The map is built once, on the first call.
const std::map<std::string, Color>& Named() {
  static const std::map<std::string, Color> names = {{"aqua", Color::FromRgba8(0, 255, 255)},
                                                     {"black", Color::black()},
                                                     {"blue", Color::FromRgba8(0, 0, 255)},
                                                     {"brown", Color::FromRgba8(165, 42, 42)},
                                                     {"cyan", Color::FromRgba8(0, 255, 255)},
                                                     {"darkblue", Color::FromRgba8(0, 0, 160)},
                                                     {"fuchsia", Color::FromRgba8(255, 0, 255)},
                                                     {"green", Color::FromRgba8(0, 128, 0)},
                                                     {"grey", Color::FromRgba8(128, 128, 128)},
                                                     {"lightblue", Color::FromRgba8(173, 216, 230)},
                                                     {"lime", Color::FromRgba8(0, 255, 0)},
                                                     {"magenta", Color::FromRgba8(255, 0, 255)},
                                                     {"maroon", Color::FromRgba8(128, 0, 0)},
                                                     {"navy", Color::FromRgba8(0, 0, 128)},
                                                     {"olive", Color::FromRgba8(128, 128, 0)},
                                                     {"orange", Color::FromRgba8(255, 165, 0)},
                                                     {"purple", Color::FromRgba8(128, 0, 128)},
                                                     {"red", Color::FromRgba8(255, 0, 0)},
                                                     {"silver", Color::FromRgba8(192, 192, 192)},
                                                     {"teal", Color::FromRgba8(0, 128, 128)},
                                                     {"white", Color::white()},
                                                     {"yellow", Color::FromRgba8(255, 255, 0)}};
  return names;
}

enum class TagKind { None, ColorOpen, ColorClose, Dropped };

// Reads the tag starting at text[pos] == '<'; `end` is the index after '>'.
TagKind ReadTag(const std::string& text, size_t pos, size_t& end, Color& color) {
  // The first '>' ends the tag even when another '<' comes before it. The outer attempt then
  // matches nothing, its '<' stays text, and Parse moves on one character and can still find the
  // inner tag.
  size_t close = text.find('>', pos);
  if (close == std::string::npos) return TagKind::None;
  std::string body = text.substr(pos + 1, close - pos - 1);
  end = close + 1;
  if (body.rfind("color=", 0) == 0) {
    std::string value = body.substr(6);
    // The length check keeps a lone quote mark from serving as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    auto parsed = RichText::ParseColor(value);
    if (!parsed) return TagKind::None;
    color = *parsed;
    return TagKind::ColorOpen;
  }
  if (body == "/color") return TagKind::ColorClose;
  if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/size" ||
      body.rfind("size=", 0) == 0)
    return TagKind::Dropped;
  return TagKind::None;
}

}  // namespace

std::optional<Color> RichText::ParseColor(const std::string& value) {
  if (!value.empty() && value[0] == '#') {
    // Six digits after the '#', or eight with alpha. The odd total length also keeps value[i + 2]
    // in bounds below.
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    // Each pass makes one byte from two digits: "#ff8800" gives 255, 136 and 0, and alpha keeps
    // its preset 255.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
      int hi = Hex(value[i + 1]), lo = Hex(value[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i / 2] = hi * 16 + lo;
    }
    return Color::FromRgba8(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                            static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
  }
  std::string lower;
  for (char c : value) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = Named().find(lower);
  if (it == Named().end()) return std::nullopt;
  return it->second;
}

std::vector<TextRun> RichText::Parse(const std::string& text) {
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  std::string current;
  // Tags that change nothing (a bold tag, a colour reopened) do not split the run.
  auto flush = [&] {
    if (current.empty()) return;
    std::optional<Color> color;
    if (!stack.empty()) color = stack.back();
    if (!runs.empty() && runs.back().color == color)
      runs.back().text += current;
    else
      runs.push_back({current, color});
    current.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t end = i;
      Color color;
      TagKind kind = ReadTag(text, i, end, color);
      if (kind != TagKind::None) {
        // Flush before touching the stack, since the characters collected so far belong to the
        // colour in force before this tag.
        flush();
        if (kind == TagKind::ColorOpen) stack.push_back(color);
        // A closing tag with no colour open is swallowed without effect; a colour left open runs
        // to the end of the text.
        if (kind == TagKind::ColorClose && !stack.empty()) stack.pop_back();
        i = end;
        continue;
      }
    }
    current += text[i++];
  }
  flush();
  return runs;
}

std::string RichText::Strip(const std::string& text) {
  std::string out;
  for (const TextRun& run : Parse(text)) out += run.text;
  return out;
}

}  // namespace engine
