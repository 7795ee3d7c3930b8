/*
 * Holds the fixed table of shader names with their drawing defaults, and a set of named global
 * floats shared by the whole program. Lookups scan the table by exact name, and the references
 * they return stay valid because the table never changes.
 */
#include "engine/render/Shader.h"

#include <array>
#include <map>

namespace engine {
namespace {

using K = Shader::Kind;
// The first row doubles as the fallback for unknown names, so it must stay in front. The array
// length has to match the rows: an extra row does not compile, and a missing one leaves a blank
// entry that the loops below would visit.
const std::array<Shader::Info, 13> kShaders = {{
    {"Lit", K::Lit, Shader::kQueueGeometry, BlendMode::Opaque, CullMode::Back},
    {"Lit/Transparent", K::Lit, Shader::kQueueTransparent, BlendMode::Alpha, CullMode::Back},
    {"Unlit", K::Unlit, Shader::kQueueGeometry, BlendMode::Opaque, CullMode::Back},
    {"Unlit/Transparent", K::Unlit, Shader::kQueueTransparent, BlendMode::Alpha, CullMode::Off},
    {"Line", K::Unlit, Shader::kQueueTransparent, BlendMode::Alpha, CullMode::Off},
    {"Sprite", K::Unlit, Shader::kQueueTransparent, BlendMode::Alpha, CullMode::Off},
    {"Particles/Alpha", K::Unlit, Shader::kQueueTransparent, BlendMode::Alpha, CullMode::Off},
    {"Particles/Additive", K::Unlit, Shader::kQueueTransparent, BlendMode::Additive, CullMode::Off},
    {"Gradient", K::Gradient, Shader::kQueueGeometry, BlendMode::Opaque, CullMode::Back},
    {"Gradient/Lit", K::GradientLit, Shader::kQueueGeometry, BlendMode::Opaque, CullMode::Back},
    {"Environment", K::Environment, Shader::kQueueGeometry, BlendMode::Opaque, CullMode::Back},
    {"CanSilhouette", K::CanSilhouette, Shader::kQueueTransparent, BlendMode::Alpha, CullMode::Off},
    {"ScreenWipe", K::ScreenWipe, Shader::kQueueOverlay, BlendMode::Alpha, CullMode::Off},
}};

// A local static is built on first use, so globals can be set even while other static objects are
// being initialised.
std::map<std::string, float>& Globals() {
  static std::map<std::string, float> globals;
  return globals;
}

}  // namespace

const Shader::Info& Shader::Find(const std::string& name) {
  for (const Info& info : kShaders)
    if (info.name == name) return info;
  // An unknown name draws as "Lit" instead of failing; IsKnown tells the two cases apart.
  return kShaders[0];
}

bool Shader::IsKnown(const std::string& name) {
  for (const Info& info : kShaders)
    if (info.name == name) return true;
  return false;
}

std::vector<std::string> Shader::Names() {
  std::vector<std::string> out;
  out.reserve(std::size(kShaders));
  for (const Info& info : kShaders) out.push_back(info.name);
  return out;
}

void Shader::SetGlobalFloat(const std::string& name, float value) { Globals()[name] = value; }

float Shader::GetGlobalFloat(const std::string& name, float fallback) {
  auto it = Globals().find(name);
  // Looks up with find because operator[] would insert a 0 for a missing name, and later reads
  // would get that instead of their fallback.
  return it == Globals().end() ? fallback : it->second;
}

void Shader::ClearGlobals() { Globals().clear(); }

}  // namespace engine
