/*
 * Turns names and JSON descriptions into meshes. A name goes from Load or LoadOrThrow to the
 * cache, and on a miss to LoadNamed, which builds a builtin shape or reads a file and passes its
 * JSON to Build. Build picks between raw arrays and the shape table, whose entries read their
 * parameters through MeshShapeParams and call MeshFactory. Errors travel up as
 * std::invalid_argument, gaining the file name on the way, and Load turns them into a log line and
 * nullptr.
 */
#include "engine/render/MeshLibrary.h"

#include <map>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/Json.h"
#include "engine/render/AssetCache.h"
#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

AssetCache<Mesh>& Cache() {
  static AssetCache<Mesh> cache("mesh");
  return cache;
}

// The table is a function-local static, so it exists as soon as a static MeshShapeRegistrar in
// another source file asks for it, whatever the order of start-up.
std::map<std::string, MeshShape>& Shapes() {
  static std::map<std::string, MeshShape> shapes = {
      {"quad",
       [](const MeshShapeParams& p) {
         // z is read with the size but dropped, as a quad is flat.
         Vector3 s = p.size("size", {1, 1, 0});
         return MeshFactory::Quad({s.x, s.y});
       }},
      {"sphere",
       [](const MeshShapeParams& p) {
         return MeshFactory::Sphere(p.number("radius", 0.5f), p.count("segments", 32, 3, 256),
                                    p.count("rings", 16, 2, 128));
       }},
      {"cylinder",
       [](const MeshShapeParams& p) {
         return MeshFactory::Cylinder(p.number("radius", 0.5f), p.number("height", 1),
                                      p.count("segments", 32, 3, 256));
       }},
      {"box",
       [](const MeshShapeParams& p) {
         return MeshFactory::Box(p.size("size", {1, 1, 1}));
       }},
      {"roundedBox",
       [](const MeshShapeParams& p) {
         return MeshFactory::RoundedBox(p.size("size", {1, 1, 1}), p.number("radius", 0.1f),
                                        p.count("segments", 3, 1, 32));
       }},
      {"torus",
       [](const MeshShapeParams& p) {
         return MeshFactory::Torus(p.number("radius", 0.5f), p.number("thickness", 0.1f),
                                   p.count("segments", 24, 3, 256), p.count("sides", 10, 3, 64));
       }},
  };
  return shapes;
}

// An unknown name fails with the registered shapes listed in the map's sorted order, so shapes
// added by a registrar show up in the message too.
MeshPtr BuildShape(const std::string& shape, const MeshShapeParams& p) {
  auto it = Shapes().find(shape);
  if (it != Shapes().end()) return it->second(p);
  std::string known;
  for (const auto& entry : Shapes()) known += (known.empty() ? "" : ", ") + entry.first;
  throw std::invalid_argument("shape: unknown shape '" + shape + "' (" + known + ")");
}

MeshPtr BuildRaw(const nlohmann::json& j) {
  auto mesh = std::make_shared<Mesh>();
  // JSON errors are rethrown as std::invalid_argument, the one type LoadNamed catches to add the
  // file name.
  try {
    mesh->vertices = j.at("vertices").get<std::vector<Vector3>>();
    mesh->triangles() = j.at("triangles").get<std::vector<int>>();
    if (j.contains("uv")) mesh->uv = j["uv"].get<std::vector<Vector2>>();
    if (j.contains("normals")) mesh->normals = j["normals"].get<std::vector<Vector3>>();
    if (j.contains("colors")) mesh->colors = j["colors"].get<std::vector<Color>>();
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string("raw mesh: ") + e.what());
  }
  if (mesh->triangles().size() % 3 != 0)
    throw std::invalid_argument("triangles: the count must be a multiple of 3");
  // Code that draws or orients a mesh indexes vertices without a check, so a bad index has to be
  // stopped here.
  for (int index : mesh->triangles())
    if (index < 0 || index >= static_cast<int>(mesh->vertices.size()))
      throw std::invalid_argument("triangles: index " + std::to_string(index) + " out of range");
  // Optional arrays are either empty or as long as vertices, since one index addresses them all.
  if (!mesh->uv.empty() && mesh->uv.size() != mesh->vertices.size())
    throw std::invalid_argument("uv: needs one entry per vertex");
  if (!mesh->normals.empty() && mesh->normals.size() != mesh->vertices.size())
    throw std::invalid_argument("normals: needs one entry per vertex");
  if (!mesh->colors.empty() && mesh->colors.size() != mesh->vertices.size())
    throw std::invalid_argument("colors: needs one entry per vertex");
  mesh->Apply();
  return mesh;
}

MeshPtr LoadNamed(const std::string& name) {
  MeshPtr mesh;
  // rfind with position 0 tests for the prefix alone. "builtin:sphere" leaves "sphere", built with
  // its defaults because the parameter object is empty.
  if (name.rfind("builtin:", 0) == 0) {
    // MeshShapeParams keeps a reference, not a copy. The temporary object lives until this
    // statement ends, which covers the build; a named MeshShapeParams made from it would dangle.
    mesh = BuildShape(name.substr(8), MeshShapeParams(nlohmann::json::object()));
  } else {
    std::string text, error;
    if (!Assets::ReadText(name, text, error)) throw std::invalid_argument(error);
    // With exceptions turned off, parse reports bad text through a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::invalid_argument(name + ": not valid JSON");
    try {
      mesh = MeshLibrary::Build(j);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(name + ": " + e.what());
    }
  }
  // Reached after a successful build, so a failed name is not stored and the next request tries
  // again.
  mesh->name = name;
  Cache().Store(name, mesh);
  return mesh;
}

}  // namespace

// Whole numbers are accepted as well; a missing key gives the fallback, while a key of the wrong
// type throws.
float MeshShapeParams::number(const char* key, float fallback) const {
  auto it = json_.find(key);
  if (it == json_.end()) return fallback;
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + ": expected a number");
  return it->get<float>();
}

int MeshShapeParams::count(const char* key, int fallback, int lo, int hi) const {
  auto it = json_.find(key);
  if (it == json_.end()) return fallback;
  // A value such as 32.0 is refused, since JSON holds it as a float. Limits are inclusive:
  // "segments" of 2 with 3..256 throws, 3 passes. The fallback is returned unchecked.
  if (!it->is_number_integer() || it->get<int>() < lo || it->get<int>() > hi)
    throw std::invalid_argument(std::string(key) + ": expected a whole number " +
                                std::to_string(lo) + ".." + std::to_string(hi));
  return it->get<int>();
}

Vector3 MeshShapeParams::size(const char* key, Vector3 fallback) const {
  auto it = json_.find(key);
  if (it == json_.end()) return fallback;
  try {
    return it->get<Vector3>();
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string(key) + ": " + e.what());
  }
}

// Assignment replaces an entry of the same name, so a registrar can also override a shape from the
// initial table.
MeshShapeRegistrar::MeshShapeRegistrar(const std::string& name, MeshShape build) {
  Shapes()[name] = std::move(build);
}

MeshPtr MeshLibrary::Build(const nlohmann::json& description) {
  if (!description.is_object()) throw std::invalid_argument("a mesh must be an object");
  // Raw arrays win when a description holds both "vertices" and "shape". The result is neither
  // named nor cached here; LoadNamed does that.
  if (description.contains("vertices")) return BuildRaw(description);
  auto shape = description.find("shape");
  if (shape == description.end() || !shape->is_string())
    throw std::invalid_argument("shape: expected a shape name or raw vertices");
  return BuildShape(shape->get<std::string>(), MeshShapeParams(description));
}

MeshPtr MeshLibrary::LoadOrThrow(const std::string& name) {
  if (MeshPtr found = Cache().Find(name)) return found;
  return LoadNamed(name);
}

MeshPtr MeshLibrary::Load(const std::string& name) {
  try {
    return LoadOrThrow(name);
  } catch (const std::exception& e) {
    Log::Error(std::string("Mesh: ") + e.what());
    return nullptr;
  }
}

MeshPtr MeshLibrary::FromJson(const nlohmann::json& value) {
  // Hands the cache both ways of making a mesh: LoadNamed for a name, Build for a description.
  return Cache().FromJson(value, LoadNamed, [](const nlohmann::json& j) { return Build(j); });
}

const std::string& MeshLibrary::NameOf(const MeshPtr& mesh) { return Cache().NameOf(mesh); }

void MeshLibrary::ClearCache() { Cache().Clear(); }

}  // namespace engine
