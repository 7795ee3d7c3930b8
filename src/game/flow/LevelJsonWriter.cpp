/*
 * Turns a JSON value into text by recursion: Block asks Opens whether a value is spread over
 * lines, indents its members two spaces a level, and hands a value that stays closed to Inline.
 * The ordered JSON type keeps members in insertion order, so keys come out in the order they were
 * read.
 */
#include "game/flow/LevelJsonWriter.h"

namespace game {
namespace {
using Json = nlohmann::ordered_json;

bool IsListOfObjects(const Json& value) {
  return value.is_array() && !value.empty() && value.front().is_object();
}

// Looks just one level into an object: below the root, {"a": {"b": [{}]}} stays closed at the
// outer object, and Inline then writes everything inside it on the same line.
bool Opens(const Json& value, int depth) {
  if (IsListOfObjects(value)) return true;
  if (!value.is_object()) return false;
  if (depth == 0) return true;
  for (const auto& member : value.items())
    if (IsListOfObjects(member.value())) return true;
  return false;
}

std::string Inline(const Json& value) {
  if (value.is_object()) {
    std::string text = "{";
    for (const auto& member : value.items())
      text += (text.size() > 1 ? ", " : "") + Json(member.key()).dump() + ": " +
              Inline(member.value());
    return text + "}";
  }
  if (value.is_array()) {
    std::string text = "[";
    for (const auto& entry : value) text += (text.size() > 1 ? ", " : "") + Inline(entry);
    return text + "]";
  }
  return value.dump();
}

std::string Block(const Json& value, int depth) {
  if (!Opens(value, depth)) return Inline(value);
  const std::string inner(2 * (depth + 1), ' '), outer(2 * depth, ' ');
  std::string text = value.is_array() ? "[\n" : "{\n";
  size_t i = 0;
  for (const auto& member : value.items()) {
    text += inner;
    if (value.is_object()) text += Json(member.key()).dump() + ": ";
    text += Block(member.value(), depth + 1);
    text += ++i < value.size() ? ",\n" : "\n";
  }
  return text + outer + (value.is_array() ? "]" : "}");
}
}  // namespace

std::string LevelJsonWriter::Write(const nlohmann::ordered_json& level) {
  return Block(level, 0) + "\n";
}

}  // namespace game
