/*
 * Turns a texture name or a JSON value into a shared texture and keeps the result for later
 * requests. LoadOrThrow asks the named cache first and otherwise picks a loader by prefix or
 * extension; inline recipe objects go to a second map keyed by their serialized text. The loaders
 * report failure by throwing, and Load is the one entry point that turns this into a log line and
 * a null pointer.
 */
#include "engine/render/TextureLibrary.h"

#include <SDL_image.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/AssetCache.h"
#include "engine/render/TextureRecipe.h"

namespace engine {
namespace {

AssetCache<Texture>& Cache() {
  static AssetCache<Texture> cache("texture");
  return cache;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Inline recipes by their text: every field (and every skin) that spells out the same recipe
// shares one texture, painted once.
std::map<std::string, TexturePtr>& InlineRecipes() {
  static std::map<std::string, TexturePtr> built;
  return built;
}

TexturePtr BuildInline(const nlohmann::json& recipe) {
  // Object keys are kept sorted, so {"width":8,"height":4} and {"height":4,"width":8} give the
  // same text. Numbers keep their spelling: a radius of 1 and one of 1.0 make two textures.
  std::string text = recipe.dump();
  auto& built = InlineRecipes();
  if (auto it = built.find(text); it != built.end()) return it->second;
  // A throw here leaves no entry behind, so a bad recipe is tried afresh next time.
  TexturePtr texture = TextureRecipe::Build(recipe);
  built.emplace(std::move(text), texture);
  return texture;
}

TexturePtr MakeBuiltin(const std::string& name) {
  if (name == "builtin:white") return std::make_shared<Texture>(4, 4, Color::white());
  if (name == "builtin:black") return std::make_shared<Texture>(4, 4, Color::black());
  if (name == "builtin:particle")
    return TextureRecipe::Build({{"width", 64},
                                 {"height", 64},
                                 {"wrap", "clamp"},
                                 {"layers",
                                  {{{"type", "gradient"},
                                    {"direction", "radial"},
                                    {"radius", 0.5},
                                    {"colors", {"#ffffffff", "#ffffffb0", "#ffffff00"}}}}}});
  throw std::invalid_argument("unknown built-in texture '" + name + "'");
}

TexturePtr LoadPng(const std::string& name) {
  std::filesystem::path path = Assets::Resolve(name);
  if (path.empty()) throw std::invalid_argument("'" + name + "' is outside the data folder");
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) throw std::invalid_argument("cannot read " + name + ": " + IMG_GetError());
  TexturePtr texture = Texture::FromSurface(loaded);
  // Freed before the check below, so a failed conversion releases the surface too.
  SDL_FreeSurface(loaded);
  if (!texture) throw std::invalid_argument("cannot convert " + name + ": " + SDL_GetError());
  return texture;
}

TexturePtr LoadRecipe(const std::string& name) {
  std::string text, error;
  if (!Assets::ReadText(name, text, error)) throw std::invalid_argument(error);
  // With exceptions off, a syntax error comes back as a discarded value, and the message can name
  // the asset.
  nlohmann::json recipe = nlohmann::json::parse(text, nullptr, false);
  if (recipe.is_discarded()) throw std::invalid_argument(name + ": not valid JSON");
  try {
    return TextureRecipe::Build(recipe);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(name + ": " + e.what());
  }
}

TexturePtr LoadNamed(const std::string& name) {
  TexturePtr texture;
  // The prefix is tested first, so "builtin:x.png" is refused as an unknown built-in and never
  // looked up on disk.
  if (name.rfind("builtin:", 0) == 0)
    texture = MakeBuiltin(name);
  else if (EndsWith(name, ".png"))
    texture = LoadPng(name);
  else if (EndsWith(name, ".json"))
    texture = LoadRecipe(name);
  else
    throw std::invalid_argument("texture '" + name + "' is neither .json, .png nor builtin:");
  // Reached only once a loader has succeeded, so a failed name is not stored.
  texture->name = name;
  Cache().Store(name, texture);
  return texture;
}

}  // namespace

TexturePtr TextureLibrary::LoadOrThrow(const std::string& name) {
  if (TexturePtr found = Cache().Find(name)) return found;
  return LoadNamed(name);
}

TexturePtr TextureLibrary::Load(const std::string& name) {
  try {
    return LoadOrThrow(name);
  } catch (const std::exception& e) {
    Log::Error(std::string("Texture: ") + e.what());
    return nullptr;
  }
}

TexturePtr TextureLibrary::FromJson(const nlohmann::json& value) {
  return Cache().FromJson(value, LoadNamed, BuildInline);
}

const std::string& TextureLibrary::NameOf(const TexturePtr& texture) {
  return Cache().NameOf(texture);
}

void TextureLibrary::ClearCache() {
  Cache().Clear();
  // Textures still in use elsewhere live on through their own pointers; the same recipe then
  // builds a separate texture.
  InlineRecipes().clear();
}

}  // namespace engine
