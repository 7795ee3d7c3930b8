/*
 * Converts vectors and colours to and from JSON arrays, and also reads hex colour strings. Readers
 * check the shape before taking components, and throw std::invalid_argument when the shape or a
 * hex digit is wrong.
 */
#include "engine/math/Json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
// An index past the end reads as 0, which is how a two-element array becomes a Vector3 with z = 0.
float component(const nlohmann::json& j, size_t i) {
  return i < j.size() ? j.at(i).get<float>() : 0.f;
}
void requireArray(const nlohmann::json& j, size_t minSize, size_t maxSize, const char* what) {
  if (!j.is_array() || j.size() < minSize || j.size() > maxSize)
    throw std::invalid_argument(std::string("expected ") + what);
}
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("bad hex colour");
}
}  // namespace

void to_json(nlohmann::json& j, const Vector2& v) { j = {v.x, v.y}; }
void from_json(const nlohmann::json& j, Vector2& v) {
  requireArray(j, 2, 2, "[x, y]");
  v = {component(j, 0), component(j, 1)};
}
void to_json(nlohmann::json& j, const Vector3& v) { j = {v.x, v.y, v.z}; }
void from_json(const nlohmann::json& j, Vector3& v) {
  requireArray(j, 2, 3, "[x, y] or [x, y, z]");
  v = {component(j, 0), component(j, 1), component(j, 2)};
}
void to_json(nlohmann::json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }
void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The exact length check keeps every s[i + 1] read below inside the string.
    if (s.size() != 7 && s.size() != 9) throw std::invalid_argument("expected \"#rrggbb[aa]\"");
    if (s[0] != '#') throw std::invalid_argument("expected \"#rrggbb[aa]\"");
    // Joins two hex digits: in "#ff8000", byte(1) is 15 * 16 + 15 = 255 and byte(3) is 128.
    auto byte = [&](size_t i) { return hexDigit(s[i]) * 16 + hexDigit(s[i + 1]); };
    c = Color::FromRgba8(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    return;
  }
  requireArray(j, 3, 4, "[r, g, b] or [r, g, b, a]");
  // Missing alpha means opaque, so it cannot use component's fallback of 0.
  c = {component(j, 0), component(j, 1), component(j, 2), j.size() == 4 ? component(j, 3) : 1.f};
}

}  // namespace engine
