#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/JsonFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Off };

// A shader name and its named properties. Materials are shared by default; a renderer's
// `material()` makes the renderer its own copy on first use.
class Material {
 public:
  explicit Material(std::string shaderName = "Lit");
  // A copy with its own identity (and no asset name).
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& shader() const { return shader_; }
  void setShader(const std::string& name);
  // -1 uses the shader's queue. Lower queues draw first.
  int renderQueue() const;
  void setRenderQueue(int queue);
  BlendMode blend() const;
  void setBlend(std::optional<BlendMode> blend);
  CullMode cull() const;
  void setCull(std::optional<CullMode> cull);

  bool HasProperty(const std::string& name) const;
  void SetColor(const std::string& name, Color c);
  Color GetColor(const std::string& name, Color fallback = Color::white()) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name, float fallback = 0.f) const;
  void SetInt(const std::string& name, int v);
  int GetInt(const std::string& name, int fallback = 0) const;
  void SetMatrix(const std::string& name, const Matrix4x4& m);
  Matrix4x4 GetMatrix(const std::string& name) const;
  void SetTexture(const std::string& name, TexturePtr texture);
  TexturePtr GetTexture(const std::string& name) const;
  void SetTextureScale(const std::string& name, Vector2 scale);
  Vector2 GetTextureScale(const std::string& name) const;
  void SetTextureOffset(const std::string& name, Vector2 offset);
  Vector2 GetTextureOffset(const std::string& name) const;
  void CopyPropertiesFrom(const Material& other);

  Color color() const { return GetColor("_Color"); }
  void setColor(Color c) { SetColor("_Color", c); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void setMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void setMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  // The asset name it was loaded from, or a run-time name once referenced from a field.
  std::string name;

 private:
  struct TextureSlot {
    TexturePtr texture;
    Vector2 scale{1, 1};
    Vector2 offset;
  };
  void Changed() { ++version_; }

  std::string shader_;
  int renderQueue_ = -1;
  std::optional<BlendMode> blend_;
  std::optional<CullMode> cull_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, Matrix4x4> matrices_;
  std::map<std::string, TextureSlot> textures_;
  uint64_t id_;
  uint32_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine

// Material fields in data: an asset name ("materials/ball.json"), an inline description, or null.
template <>
struct nlohmann::adl_serializer<engine::MaterialPtr> {
  static void to_json(nlohmann::json& j, const engine::MaterialPtr& m);
  static void from_json(const nlohmann::json& j, engine::MaterialPtr& m);
  template <class BasicJson>
  static void to_json(BasicJson& j, const engine::MaterialPtr& m) {
    typename engine::detail::PlainJson<BasicJson>::type plain;
    to_json(plain, m);
    j = BasicJson::parse(plain.dump());
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, engine::MaterialPtr& m) {
    from_json(engine::detail::PlainJson<BasicJson>::type::parse(j.dump()), m);
  }
};
