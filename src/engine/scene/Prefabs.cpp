/*
 * Turns JSON object entries into live object trees, as one load that either completes or is taken
 * back. Guarded suspends creation, lets a Builder make objects and read fields, resolves the
 * queued references, runs the component checks and resumes creation. Build creates an object or
 * instantiates a prefab, then Apply lays the entry's members over it and recurses into children,
 * so prefab contents come first and overrides after. References wait in a queue because a path may
 * name an object that is built later. Parsed files stay in a static cache shared by all loads
 * until ClearCache.
 */
#include "engine/scene/Prefabs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/math/Json.h"
#include "engine/scene/FieldJson.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads one member of an object entry; a value that does not fit is an error naming the member.
template <class Read>
void ReadMember(const nlohmann::json& entry, const char* key, const std::string& where,
                Read&& read) {
  // An absent key leaves the object as it is, which lets an override entry list only what it
  // changes.
  auto it = entry.find(key);
  if (it == entry.end()) return;
  try {
    read(*it);
  } catch (const nlohmann::json::exception& e) {
    throw LoadError(where + ": '" + key + "': " + CleanJsonMessage(e.what()));
  } catch (const std::invalid_argument& e) {
    throw LoadError(where + ": '" + key + "': " + e.what());
  }
}

// Transforms feed the physics world, which asserts on values that are not finite and loses all
// precision far out; no authored object comes near this.
constexpr double kWorldRange = 100000;

const nlohmann::json& InRange(const nlohmann::json& value) {
  CheckNumbersWithin(value, kWorldRange);
  return value;
}

std::string& LastError() {
  static std::string error;
  return error;
}

std::map<std::string, std::shared_ptr<const nlohmann::json>>& Cache() {
  static std::map<std::string, std::shared_ptr<const nlohmann::json>> cache;
  return cache;
}

// Keys outside this set are errors, so a misspelled member stops the load instead of being
// ignored.
const std::set<std::string> kEntryKeys = {"name",  "prefab", "position", "rotation",   "scale",
                                          "layer", "tag",    "active",   "components", "children"};

// A reference as written, kept until the objects of the load exist. The object pointers are not
// owning and are followed only within the same load.
struct PendingRef {
  std::unique_ptr<RefField> field;
  GameObject* holder;
  GameObject* fileRoot;  // nullptr: a scene file, "/" starts at the scene's roots
  std::string path;
  std::string file;
  std::string fieldName;
};

class Builder {
 public:
  Builder(World& world, Transform* outerParent) : world_(world), outerParent_(outerParent) {}
  void SetSceneFile(const std::string& assetName) { sceneFile_ = assetName; }

  std::shared_ptr<const nlohmann::json> LoadFile(const std::string& assetName) {
    auto it = Cache().find(assetName);
    if (it != Cache().end()) return it->second;
    std::string text, error;
    if (!Assets::ReadText(assetName, text, error)) throw LoadError(assetName + ": " + error);
    nlohmann::json parsed = ParseBoundedJson(text, error);
    if (parsed.is_discarded()) throw LoadError(assetName + ": " + error);
    auto shared = std::make_shared<const nlohmann::json>(std::move(parsed));
    // Stored only after a successful parse, so a file that failed is read again next time. The
    // shared pointer keeps the document alive for its holder even if the cache is cleared.
    Cache()[assetName] = shared;
    return shared;
  }

  GameObject* BuildFile(const std::string& assetName, Transform* parent) {
    // Only files still being built are on the stack, so A including B including A is refused,
    // while two sibling uses of B are allowed. A throw skips the pop below, but it also ends the
    // whole load and its Builder.
    if (std::count(fileStack_.begin(), fileStack_.end(), assetName))
      throw LoadError(assetName + ": includes itself");
    fileStack_.push_back(assetName);
    auto root = LoadFile(assetName);
    if (!root->is_object()) throw LoadError(assetName + ": the root must be an object");
    GameObject* made = Build(*root, assetName, parent, nullptr);
    fileStack_.pop_back();
    return made;
  }

  // Builds one entry; `fileRoot` is the root of the file the entry is written in (nullptr for
  // the entry that is itself that root).
  GameObject* Build(const nlohmann::json& entry, const std::string& file, Transform* parent,
                    GameObject* fileRoot) {
    std::string where = file + ": object '" + ObjectName(entry, parent) + "'";
    if (!entry.is_object()) throw LoadError(where + ": an object entry must be a JSON object");
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (!kEntryKeys.count(it.key())) throw LoadError(where + ": unknown key '" + it.key() + "'");

    GameObject* object;
    if (auto prefab = entry.find("prefab"); prefab != entry.end()) {
      if (!prefab->is_string()) throw LoadError(where + ": 'prefab' must be a file name");
      try {
        object = BuildFile(prefab->get<std::string>(), parent);
      } catch (const LoadError& e) {
        throw LoadError(where + ": in prefab: " + e.what());
      }
    } else {
      object = world_.CreateGameObject("GameObject", parent);
      // Recorded only where an object is really created, so a top-level entry that goes through
      // nested prefabs is listed once and removed once on failure.
      if (parent == outerParent_) topLevel_.push_back(object);
    }
    // In a scene file "/" stays at the scene's roots; elsewhere it is the file's own root.
    GameObject* root = file == sceneFile_ ? nullptr : fileRoot ? fileRoot : object;
    // For a prefab entry this runs after the prefab's own Apply, with the including file and its
    // root, so a "/" path in an override starts in the file that wrote it.
    Apply(object, entry, file, root, where);
    return object;
  }

  void Apply(GameObject* object, const nlohmann::json& entry, const std::string& file,
             GameObject* fileRoot, const std::string& where) {
    Transform* t = object->transform();
    ReadMember(entry, "name", where,
               [&](const nlohmann::json& v) { object->name = v.get<std::string>(); });
    ReadMember(entry, "position", where,
               [&](const nlohmann::json& v) { t->setLocalPosition(InRange(v).get<Vector3>()); });
    ReadMember(entry, "rotation", where, [&](const nlohmann::json& v) {
      InRange(v);
      // A single number turns about Z: 90 becomes Euler(0, 0, 90).
      t->setLocalRotation(v.is_number() ? Quaternion::Euler(0, 0, v.get<float>())
                                        : Quaternion::Euler(v.get<Vector3>()));
    });
    ReadMember(entry, "scale", where, [&](const nlohmann::json& v) {
      InRange(v);
      t->setLocalScale(v.is_number() ? Vector3::one() * v.get<float>() : v.get<Vector3>());
    });
    ReadMember(entry, "layer", where, [&](const nlohmann::json& v) {
      int layer = v.get<int>();
      if (layer < 0 || layer > 31) throw std::invalid_argument("must be 0..31");
      object->setLayer(layer);
    });
    ReadMember(entry, "tag", where,
               [&](const nlohmann::json& v) { object->tag = v.get<std::string>(); });
    std::string objectWhere = file + ": object '" + object->path() + "'";
    if (auto comps = entry.find("components"); comps != entry.end()) {
      if (!comps->is_array()) throw LoadError(objectWhere + ": 'components' must be an array");
      for (const auto& c : *comps) ApplyComponent(object, c, file, fileRoot, objectWhere);
    }
    if (auto children = entry.find("children"); children != entry.end()) {
      if (!children->is_array()) throw LoadError(objectWhere + ": 'children' must be an array");
      for (const auto& child : *children) {
        Transform* existing = nullptr;
        // Entries with a prefab add a new child. Others merge into the first child of that name,
        // so two plain siblings named "Leg" in one file end up as one object with the second entry
        // laid over the first. Find splits at slashes, so the name "Body/Arm" can reach a
        // grandchild.
        if (child.is_object() && !child.contains("prefab") && child.contains("name") &&
            child["name"].is_string())
          existing = object->transform()->Find(child["name"].get<std::string>());
        if (existing) {
          std::string childWhere = file + ": object '" + existing->gameObject()->path() + "'";
          // Build checks the keys of new objects; a merged child bypasses Build, so the check is
          // repeated here.
          for (auto it = child.begin(); it != child.end(); ++it)
            if (!kEntryKeys.count(it.key()))
              throw LoadError(childWhere + ": unknown key '" + it.key() + "'");
          Apply(existing->gameObject(), child, file, fileRoot, childWhere);
        } else {
          Build(child, file, object->transform(), fileRoot);
        }
      }
    }
    // Without this key the object keeps the active state it already has, such as one set by its
    // prefab.
    if (entry.contains("active")) {
      if (!entry["active"].is_boolean())
        throw LoadError(objectWhere + ": 'active' must be true or false");
      object->SetActive(entry["active"].get<bool>());
    }
  }

  void ApplyComponent(GameObject* object, const nlohmann::json& data, const std::string& file,
                      GameObject* fileRoot, const std::string& where) {
    if (!data.is_object() || !data.contains("type") || !data["type"].is_string())
      throw LoadError(where + ": each component needs a \"type\"");
    std::string type = data["type"].get<std::string>();
    Component* component = nullptr;
    // There is no break, so the last live component of the type is used. A second entry of the
    // same type on one object changes that component instead of adding another.
    for (const auto& c : object->components())
      if (c->typeName() == type && !c->isDestroying()) component = c.get();
    if (!component) component = object->AddComponent(type);
    if (!component) throw LoadError(where + ": unknown component type '" + type + "'");
    if (data.contains("enabled")) {
      if (!data["enabled"].is_boolean())
        throw LoadError(where + ": field '" + type + ".enabled': must be true or false");
      component->setEnabled(data["enabled"].get<bool>());
    }
    // Handles reference fields while ReadFields goes through the component: instead of finding a
    // target it queues the path, with the holder and file root it must later be followed from.
    struct Codec final : RefCodec {
      Builder* builder;
      GameObject* holder;
      GameObject* fileRoot;
      std::string file;
      nlohmann::json encode(Object*) override { return nullptr; }
      void decode(const std::string& fieldName, const nlohmann::json& value,
                  RefField& field) override {
        if (value.is_null()) return;
        if (!value.is_string()) throw FieldError(fieldName, "a reference must be a path string");
        builder->pending_.push_back(
            {field.clone(), holder, fileRoot, value.get<std::string>(), file, fieldName});
      }
    } codec;
    codec.builder = this;
    codec.holder = object;
    codec.fileRoot = fileRoot;
    codec.file = file;
    try {
      ReadFields(*component, data, codec, {"type", "enabled"});
    } catch (const FieldError& e) {
      throw LoadError(where + ": field '" + e.field + "': " + e.detail);
    }
    loaded_.push_back({component, where});
  }

  // Runs each component's own check; the last file that set a component's fields is named.
  void CheckLoaded() {
    // Walking backwards meets the latest entry for each component first. If a prefab and then a
    // scene set the same component, the scene's label is used, and the component is checked once
    // with all overrides in place.
    std::set<Component*> checked;
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) {
      auto [component, where] = *it;
      if (!checked.insert(component).second) continue;
      try {
        component->CheckLoaded();
      } catch (const FieldError& e) {
        throw LoadError(where + ": field '" + component->typeName() + "." + e.field +
                        "': " + e.detail);
      } catch (const std::invalid_argument& e) {
        throw LoadError(where + ": " + e.what());
      }
    }
  }

  // Follows "..", "." and child names from the holder or, after a leading "/", from the file root.
  // From an object at Root/A/B, "../C" goes up to A and then finds Root/A/C. Null means that some
  // step had no match; an empty path gives the holder itself.
  GameObject* Follow(const PendingRef& ref) {
    const std::string& path = ref.path;
    GameObject* current = ref.holder;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') {
      start = 1;
      if (ref.fileRoot) {
        current = ref.fileRoot;
      } else {
        // In "/Canvas/Title" the slash is at 7, so the first part is "Canvas" and the walk goes on
        // from index 8. With no second slash the root itself is the answer.
        size_t slash = path.find('/', 1);
        std::string first =
            path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        current = nullptr;
        for (GameObject* r : world_.activeScene().rootObjects())
          if (r->name == first && !r->isDestroying()) {
            current = r;
            break;
          }
        if (!current || slash == std::string::npos) return current;
        start = slash + 1;
      }
    }
    while (current && start < path.size()) {
      size_t slash = path.find('/', start);
      std::string part =
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (part == "..") {
        Transform* p = current->transform()->parent();
        current = p ? p->gameObject() : nullptr;
      } else if (!part.empty() && part != ".") {
        Transform* child = current->transform()->Find(part);
        current = child ? child->gameObject() : nullptr;
      }
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return current;
  }

  void ResolveRefs() {
    // Goes in queue order, so when a prefab and an override both set a field, the override's
    // target is set last. Both paths must still resolve.
    for (const auto& ref : pending_) {
      std::string where =
          ref.file + ": object '" + ref.holder->path() + "': field '" + ref.fieldName + "'";
      GameObject* found = Follow(ref);
      if (!found) throw LoadError(where + ": no object at path '" + ref.path + "'");
      Object* target = ref.field->pick(found);
      if (!target)
        throw LoadError(where + ": object '" + found->path() + "' has no " +
                        ref.field->targetName());
      ref.field->set(target);
    }
    pending_.clear();
  }

  static std::string ObjectName(const nlohmann::json& entry, Transform* parent) {
    std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                           ? entry["name"].get<std::string>()
                           : std::string("?");
    return parent ? parent->gameObject()->path() + "/" + name : name;
  }

  std::vector<PendingRef> pending_;
  std::vector<std::pair<Component*, std::string>> loaded_;
  // Objects made directly under the outer parent: removing them removes everything built.
  std::vector<GameObject*> topLevel_;

 private:
  World& world_;
  Transform* outerParent_;
  std::string sceneFile_;  // the scene file being built, if any
  std::vector<std::string> fileStack_;
};

// Runs one load as a unit. References are resolved before CheckLoaded so that the checks see them
// set, and after a failure the objects must be removed before ResumeCreation. The catch does not
// rethrow, so creation is resumed after a failed load too.
template <class BuildFn>
bool Guarded(World& world, Transform* parent, BuildFn build) {
  // Cleared first, so lastError is empty after a successful load.
  LastError().clear();
  world.SuspendCreation();
  Builder builder(world, parent);
  bool ok = true;
  try {
    build(builder);
    builder.ResolveRefs();
    builder.CheckLoaded();
  } catch (const std::exception& e) {
    LastError() = e.what();
    Log::Error(e.what());
    // The half-built objects were never woken up, so removing them runs no behaviour.
    for (GameObject* object : builder.topLevel_) world.DestroyImmediate(object);
    ok = false;
  }
  world.ResumeCreation();
  return ok;
}

}  // namespace

GameObject* Prefabs::Instantiate(World& world, const std::string& assetName, Transform* parent) {
  GameObject* made = nullptr;
  bool ok = Guarded(world, parent, [&](Builder& b) { made = b.BuildFile(assetName, parent); });
  // After a failure made may point at an object already destroyed, so it is dropped.
  return ok ? made : nullptr;
}

GameObject* Prefabs::InstantiateJson(World& world, const nlohmann::json& entry,
                                     const std::string& sourceName, Transform* parent) {
  GameObject* made = nullptr;
  bool ok = Guarded(world, parent,
                    [&](Builder& b) { made = b.Build(entry, sourceName, parent, nullptr); });
  return ok ? made : nullptr;
}

bool Prefabs::BuildScene(World& world, const std::string& assetName) {
  return Guarded(world, nullptr, [&](Builder& b) {
    auto scene = b.LoadFile(assetName);
    if (!scene->is_object() || !scene->contains("objects") || !(*scene)["objects"].is_array())
      throw LoadError(assetName + ": a scene needs an \"objects\" array");
    // From here entries of this file have no file root, which makes "/" start at the scene's
    // roots; prefabs they include still use their own.
    b.SetSceneFile(assetName);
    for (const auto& entry : (*scene)["objects"]) b.Build(entry, assetName, nullptr, nullptr);
  });
}

const std::string& Prefabs::lastError() { return LastError(); }
void Prefabs::ClearCache() { Cache().clear(); }

}  // namespace engine
