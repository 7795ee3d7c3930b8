/*
 * Holds a shader name, optional draw state overrides and maps of named properties. Getters fall
 * back to the shader's defaults or a fallback value without adding entries, while setters raise
 * version_ through Changed(), so id and version together show whether something derived from a
 * material is out of date. JSON conversion is left to MaterialLibrary.
 */
#include "engine/render/Material.h"

#include "engine/render/MaterialLibrary.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {
// Counts from 1, so no material has id 0.
uint64_t NextMaterialId() {
  static uint64_t next = 0;
  return ++next;
}
template <class Map, class T>
T Lookup(const Map& map, const std::string& key, T fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

Material::Material(std::string shaderName)
    : shader_(std::move(shaderName)), id_(NextMaterialId()) {}

// name and version_ are left out, so the copy starts unnamed at version 0. The fresh id is what
// keeps it apart from its source when versions happen to match.
Material::Material(const Material& other)
    : shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      blend_(other.blend_),
      cull_(other.cull_),
      colors_(other.colors_),
      floats_(other.floats_),
      ints_(other.ints_),
      matrices_(other.matrices_),
      textures_(other.textures_),
      id_(NextMaterialId()) {}

void Material::setShader(const std::string& name) {
  shader_ = name;
  Changed();
}

int Material::renderQueue() const {
  // Any negative value defers to the shader, which is looked up on each call, so a later setShader
  // also changes the queue reported here.
  return renderQueue_ >= 0 ? renderQueue_ : Shader::Find(shader_).queue;
}
void Material::setRenderQueue(int queue) {
  renderQueue_ = queue;
  Changed();
}
BlendMode Material::blend() const { return blend_ ? *blend_ : Shader::Find(shader_).blend; }
// Passing std::nullopt removes the override and brings back the shader's blend mode.
void Material::setBlend(std::optional<BlendMode> blend) {
  blend_ = blend;
  Changed();
}
CullMode Material::cull() const { return cull_ ? *cull_ : Shader::Find(shader_).cull; }
void Material::setCull(std::optional<CullMode> cull) {
  cull_ = cull;
  Changed();
}

bool Material::HasProperty(const std::string& n) const {
  // A texture name counts as soon as its scale or offset is set, even with no texture assigned.
  return colors_.count(n) || floats_.count(n) || ints_.count(n) || matrices_.count(n) ||
         textures_.count(n);
}

void Material::SetColor(const std::string& n, Color c) {
  colors_[n] = c;
  Changed();
}
Color Material::GetColor(const std::string& n, Color fallback) const {
  return Lookup(colors_, n, fallback);
}
void Material::SetFloat(const std::string& n, float v) {
  floats_[n] = v;
  Changed();
}
float Material::GetFloat(const std::string& n, float fallback) const {
  return Lookup(floats_, n, fallback);
}
void Material::SetInt(const std::string& n, int v) {
  ints_[n] = v;
  Changed();
}
int Material::GetInt(const std::string& n, int fallback) const {
  return Lookup(ints_, n, fallback);
}
void Material::SetMatrix(const std::string& n, const Matrix4x4& m) {
  matrices_[n] = m;
  Changed();
}
Matrix4x4 Material::GetMatrix(const std::string& n) const {
  return Lookup(matrices_, n, Matrix4x4::identity());
}
void Material::SetTexture(const std::string& n, TexturePtr texture) {
  // Only the texture is replaced: a scale or offset set earlier stays, so the three setters work
  // in any order.
  textures_[n].texture = std::move(texture);
  Changed();
}
TexturePtr Material::GetTexture(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? nullptr : it->second.texture;
}
void Material::SetTextureScale(const std::string& n, Vector2 scale) {
  textures_[n].scale = scale;
  Changed();
}
Vector2 Material::GetTextureScale(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? Vector2::one() : it->second.scale;
}
void Material::SetTextureOffset(const std::string& n, Vector2 offset) {
  textures_[n].offset = offset;
  Changed();
}
Vector2 Material::GetTextureOffset(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? Vector2::zero() : it->second.offset;
}

// Replaces the property maps outright, dropping names that other lacks. Shader, queue, blend,
// cull, name and id stay as they are.
void Material::CopyPropertiesFrom(const Material& other) {
  colors_ = other.colors_;
  floats_ = other.floats_;
  ints_ = other.ints_;
  matrices_ = other.matrices_;
  textures_ = other.textures_;
  Changed();
}

}  // namespace engine

void nlohmann::adl_serializer<engine::MaterialPtr>::to_json(nlohmann::json& j,
                                                            const engine::MaterialPtr& m) {
  j = m ? nlohmann::json(engine::MaterialLibrary::NameOf(m)) : nlohmann::json(nullptr);
}

void nlohmann::adl_serializer<engine::MaterialPtr>::from_json(const nlohmann::json& j,
                                                              engine::MaterialPtr& m) {
  m = engine::MaterialLibrary::FromJson(j);
}
