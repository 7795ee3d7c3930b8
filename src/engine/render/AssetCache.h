#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

// Loaded assets of one kind by name, plus run-time objects that were given a name so that a
// field holding them survives a trip through JSON (cloning an object shares its material).
template <class T>
class AssetCache {
 public:
  using Ptr = std::shared_ptr<T>;

  explicit AssetCache(std::string kind) : kind_(std::move(kind)) {}

  Ptr Find(const std::string& name) const {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    if (auto it = runtime_.find(name); it != runtime_.end()) return it->second.lock();
    return nullptr;
  }
  void Store(const std::string& name, Ptr asset) { loaded_[name] = std::move(asset); }
  void Clear() {
    loaded_.clear();
    runtime_.clear();
  }

  // The name a field writes for this asset; run-time objects get "#kind:N" on first use.
  const std::string& NameOf(const Ptr& asset) {
    if (runtime_.size() > 2 * pruneAt_) Prune();
    if (asset->name.empty() || (asset->name[0] == '#' && !runtime_.count(asset->name))) {
      asset->name = "#" + kind_ + ":" + std::to_string(++counter_);
      runtime_[asset->name] = asset;
    } else if (asset->name[0] != '#' && !loaded_.count(asset->name)) {
      runtime_[asset->name] = asset;
    }
    return asset->name;
  }

  // Resolves a field value: null, a name (loaded through `load`), or an inline object (built
  // through `build`). Throws std::invalid_argument with a readable reason.
  template <class Load, class Build>
  Ptr FromJson(const nlohmann::json& j, Load load, Build build) {
    if (j.is_null()) return nullptr;
    if (j.is_object()) return build(j);
    if (!j.is_string()) throw std::invalid_argument("expected a " + kind_ + " name or description");
    std::string name = j.get<std::string>();
    if (Ptr found = Find(name)) return found;
    if (!name.empty() && name[0] == '#')
      throw std::invalid_argument("the " + kind_ + " '" + name + "' no longer exists");
    return load(name);
  }

 private:
  void Prune() {
    std::erase_if(runtime_, [](const auto& entry) { return entry.second.expired(); });
    pruneAt_ = std::max<size_t>(runtime_.size(), 64);
  }

  std::string kind_;
  std::map<std::string, Ptr> loaded_;
  std::map<std::string, std::weak_ptr<T>> runtime_;
  unsigned counter_ = 0;
  size_t pruneAt_ = 64;
};

}  // namespace engine
