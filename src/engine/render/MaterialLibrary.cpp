/*
 * Builds materials from JSON or built-in names and shares the named ones through one cache.
 * LoadOrThrow tries the cache, then LoadNamed reads the file, has Build check and apply it, and
 * stores the result; FromJson gives the cache the same two functions to work with. Errors travel
 * as exceptions, and Load is where they become a log line and nullptr.
 */
#include "engine/render/MaterialLibrary.h"

#include <set>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/Json.h"
#include "engine/render/AssetCache.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureLibrary.h"

namespace engine {
namespace {

// The function-local static is built on first use, so the cache is ready even if another static
// initialiser asks for it.
AssetCache<Material>& Cache() {
  static AssetCache<Material> cache("material");
  return cache;
}

// A key that Build reads must also be listed here, or Build rejects it as unknown.
const std::set<std::string> kKeys = {"shader",  "renderQueue", "blend",  "cull", "color",
                                     "texture", "colors",      "floats", "ints", "textures"};

template <class Fn>
void Member(const std::string& key, Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    throw std::invalid_argument(key + ": " + e.what());
  }
}

const nlohmann::json& ObjectMember(const nlohmann::json& j, const char* key) {
  // Indexing a const JSON object needs the key to exist, so callers check contains() first.
  const nlohmann::json& v = j[key];
  if (!v.is_object()) throw std::invalid_argument(std::string(key) + ": expected an object");
  return v;
}

void ReadTexture(Material& m, const std::string& property, const nlohmann::json& v) {
  // The "texture" member marks the form with scale and offset. Any other value, including an
  // object without that member, goes to TextureLibrary as the texture itself.
  if (v.is_object() && v.contains("texture")) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "texture" && it.key() != "scale" && it.key() != "offset")
        throw std::invalid_argument(it.key() + ": unknown member");
    m.SetTexture(property, TextureLibrary::FromJson(v["texture"]));
    if (v.contains("scale")) m.SetTextureScale(property, v["scale"].get<Vector2>());
    if (v.contains("offset")) m.SetTextureOffset(property, v["offset"].get<Vector2>());
  } else {
    m.SetTexture(property, TextureLibrary::FromJson(v));
  }
}

MaterialPtr MakeBuiltin(const std::string& name) {
  if (name == "builtin:sprite") return std::make_shared<Material>("Sprite");
  if (name == "builtin:line") return std::make_shared<Material>("Line");
  if (name == "builtin:lit") return std::make_shared<Material>("Lit");
  if (name == "builtin:particles") {
    auto m = std::make_shared<Material>("Particles/Alpha");
    m->setMainTexture(TextureLibrary::LoadOrThrow("builtin:particle"));
    return m;
  }
  throw std::invalid_argument("unknown built-in material '" + name + "'");
}

MaterialPtr LoadNamed(const std::string& name) {
  // rfind from position 0 can match only at the start, which makes it a prefix test.
  if (name.rfind("builtin:", 0) == 0) {
    MaterialPtr builtin = MakeBuiltin(name);
    builtin->name = name;
    Cache().Store(name, builtin);
    return builtin;
  }
  std::string text, error;
  if (!Assets::ReadText(name, text, error)) throw std::invalid_argument(error);
  // With exceptions turned off, a syntax error yields a discarded value, which is reported under
  // the file's name.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw std::invalid_argument(name + ": not valid JSON");
  MaterialPtr material;
  try {
    material = MaterialLibrary::Build(j);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(name + ": " + e.what());
  }
  material->name = name;
  // Stored only after a successful build, so a file that failed is read again on the next request.
  Cache().Store(name, material);
  return material;
}

}  // namespace

MaterialPtr MaterialLibrary::Build(const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("a material must be an object");
  // Unknown keys fail before anything is built, so a misspelt member is an error and not silently
  // ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kKeys.count(it.key())) throw std::invalid_argument(it.key() + ": unknown member");
  std::string shader = j.value("shader", std::string("Lit"));
  if (!Shader::IsKnown(shader))
    throw std::invalid_argument("shader: unknown shader '" + shader + "'");
  auto m = std::make_shared<Material>(shader);
  // Absent members leave their override unset, and the shader's own queue, blend and cull apply.
  if (j.contains("renderQueue"))
    Member("renderQueue", [&] { m->setRenderQueue(j["renderQueue"].get<int>()); });
  if (j.contains("blend"))
    Member("blend", [&] {
      std::string b = j["blend"].get<std::string>();
      if (b == "opaque")
        m->setBlend(BlendMode::Opaque);
      else if (b == "alpha")
        m->setBlend(BlendMode::Alpha);
      else if (b == "additive")
        m->setBlend(BlendMode::Additive);
      else
        throw std::invalid_argument("expected opaque, alpha or additive");
    });
  if (j.contains("cull"))
    Member("cull", [&] {
      std::string c = j["cull"].get<std::string>();
      if (c != "back" && c != "off") throw std::invalid_argument("expected back or off");
      m->setCull(c == "back" ? CullMode::Back : CullMode::Off);
    });
  if (j.contains("color")) Member("color", [&] { m->setColor(j["color"].get<Color>()); });
  if (j.contains("texture")) Member("texture", [&] { ReadTexture(*m, "_MainTex", j["texture"]); });
  // The maps are applied after the short forms, so "_Color" in "colors" wins over "color", and
  // "_MainTex" in "textures" replaces the texture set by "texture". The init-captures give the
  // lambdas plain references, as some compilers refuse to capture structured bindings directly.
  if (j.contains("colors"))
    for (const auto& [key, v] : ObjectMember(j, "colors").items())
      Member("colors." + key, [&, &key = key, &v = v] { m->SetColor(key, v.get<Color>()); });
  if (j.contains("floats"))
    for (const auto& [key, v] : ObjectMember(j, "floats").items())
      Member("floats." + key, [&, &key = key, &v = v] { m->SetFloat(key, v.get<float>()); });
  if (j.contains("ints"))
    for (const auto& [key, v] : ObjectMember(j, "ints").items())
      Member("ints." + key, [&, &key = key, &v = v] { m->SetInt(key, v.get<int>()); });
  if (j.contains("textures"))
    for (const auto& [key, v] : ObjectMember(j, "textures").items())
      Member("textures." + key, [&, &key = key, &v = v] { ReadTexture(*m, key, v); });
  return m;
}

MaterialPtr MaterialLibrary::LoadOrThrow(const std::string& name) {
  if (MaterialPtr found = Cache().Find(name)) return found;
  return LoadNamed(name);
}

MaterialPtr MaterialLibrary::Load(const std::string& name) {
  try {
    return LoadOrThrow(name);
  } catch (const std::exception& e) {
    Log::Error(std::string("Material: ") + e.what());
    return nullptr;
  }
}

MaterialPtr MaterialLibrary::FromJson(const nlohmann::json& value) {
  return Cache().FromJson(value, LoadNamed, [](const nlohmann::json& j) { return Build(j); });
}

const std::string& MaterialLibrary::NameOf(const MaterialPtr& material) {
  return Cache().NameOf(material);
}

// Materials still held through a MaterialPtr elsewhere stay alive, since the pointer is shared.
void MaterialLibrary::ClearCache() { Cache().Clear(); }

}  // namespace engine
