/*
 * Works out a sprite's pixel rectangle and world size, and converts sprites to and from JSON. Both
 * size and the code that draws a sprite go through pixelRect, so the whole-texture default is
 * decided in one place.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/math/Json.h"

namespace engine {
namespace {
Vector4 ReadVector4(const nlohmann::json& j, const char* key) {
  if (!j.is_array() || j.size() != 4)
    throw std::invalid_argument(std::string(key) + ": expected four numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}
}  // namespace

Vector4 Sprite::pixelRect() const {
  // Both sides must be positive; otherwise the x and y offsets are ignored as well.
  if (rect.z > 0 && rect.w > 0) return rect;
  return texture ? Vector4(0, 0, static_cast<float>(texture->width()),
                           static_cast<float>(texture->height()))
                 : Vector4(0, 0, 0, 0);
}

Vector2 Sprite::size() const {
  Vector4 r = pixelRect();
  // 200 by 100 pixels at 100 per unit make 2 by 1 units. from_json refuses values that would break
  // this division.
  return {r.z / pixelsPerUnit, r.w / pixelsPerUnit};
}

void to_json(nlohmann::json& j, const Sprite& s) {
  if (!s.texture) {
    j = nullptr;
    return;
  }
  j = {{"texture", s.texture},
       {"rect", {s.rect.x, s.rect.y, s.rect.z, s.rect.w}},
       {"pivot", s.pivot},
       {"pixelsPerUnit", s.pixelsPerUnit},
       {"border", {s.border.x, s.border.y, s.border.z, s.border.w}}};
}

void from_json(const nlohmann::json& j, Sprite& s) {
  // Members absent from the data get their defaults, not the previous values.
  s = Sprite{};
  if (j.is_null()) return;
  if (j.is_string()) {
    s.texture = j.get<TexturePtr>();
    return;
  }
  if (!j.is_object()) throw std::invalid_argument("expected a texture name or a sprite object");
  // A misspelt member raises an error instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "texture" && it.key() != "rect" && it.key() != "pivot" &&
        it.key() != "pixelsPerUnit" && it.key() != "border")
      throw std::invalid_argument(it.key() + ": unknown member");
  // The texture is the one required member: at() throws without it.
  s.texture = j.at("texture").get<TexturePtr>();
  if (j.contains("rect")) s.rect = ReadVector4(j["rect"], "rect");
  if (j.contains("pivot")) s.pivot = j["pivot"].get<Vector2>();
  if (j.contains("pixelsPerUnit")) s.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
  if (j.contains("border")) s.border = ReadVector4(j["border"], "border");
  if (s.pixelsPerUnit <= 0) throw std::invalid_argument("pixelsPerUnit: must be above 0");
}

}  // namespace engine
