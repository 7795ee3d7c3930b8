#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/math/Color.h"

struct SDL_Surface;

namespace engine {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A picture in memory: RGBA pixels packed as SDL_PIXELFORMAT_ABGR8888 (red in the low byte),
// row 0 at the top. Edit the pixels, then call Apply() so renderers pick up the change.
class Texture {
 public:
  enum class Filter { Point, Bilinear };
  enum class Wrap { Repeat, Clamp };

  Texture(int width, int height, Color fill = Color::white());
  // Pixels that `paint` fills in when they are first read or written, from any thread: a
  // texture that is never drawn (a skin not in use, a headless run) costs no painting.
  Texture(int width, int height, std::function<void(uint32_t* pixels)> paint);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t* data() {
    Paint();
    return pixels_.data();
  }
  const uint32_t* data() const {
    Paint();
    return pixels_.data();
  }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Samples at texture coordinates (v = 0 at the bottom row), honouring filter and wrap.
  Color Sample(float u, float v) const;
  // Marks the pixels as changed.
  void Apply();

  bool opaque() const {
    Paint();
    return opaque_;
  }
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Repeat;
  // The asset name it was loaded from, or a run-time name ("#texture:3") once it is referenced.
  std::string name;

  static uint32_t Pack(Color c);
  static Color Unpack(uint32_t p);
  // A copy of an SDL surface of any pixel format; null when SDL cannot convert it.
  static TexturePtr FromSurface(SDL_Surface* surface);

 private:
  void Paint() const;
  void FindOpacity() const;

  int width_;
  int height_;
  // Filled once by the painter, if there is one; until then the pixels may be empty.
  mutable std::vector<uint32_t> pixels_;
  mutable std::function<void(uint32_t*)> paint_;
  mutable std::once_flag painted_;
  mutable bool opaque_ = true;
  uint64_t id_;
  uint32_t version_ = 0;
};

}  // namespace engine

// Texture fields in data: an asset name ("textures/rope.json", "textures/logo.png",
// "builtin:white"), an inline recipe object, or null.
template <>
struct nlohmann::adl_serializer<engine::TexturePtr> {
  static void to_json(nlohmann::json& j, const engine::TexturePtr& t);
  static void from_json(const nlohmann::json& j, engine::TexturePtr& t);
  template <class BasicJson>
  static void to_json(BasicJson& j, const engine::TexturePtr& t) {
    typename engine::detail::PlainJson<BasicJson>::type plain;
    to_json(plain, t);
    j = BasicJson::parse(plain.dump());
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, engine::TexturePtr& t) {
    from_json(engine::detail::PlainJson<BasicJson>::type::parse(j.dump()), t);
  }
};
