#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace game {

// Reading of the authored files of skins and presets.
class VisualAssetFile {
 public:
  // The parsed object of <folder><name>.json; throws std::invalid_argument naming the file. A
  // name must be a plain file name (letters, digits, '_', '-'), so no skin can reach another
  // folder.
  static nlohmann::json ReadSkin(const std::string& folder, const std::string& name);
  // The parsed object of a preset asset ("presets/visual/sunset.json").
  static nlohmann::json ReadAsset(const std::string& assetName);
  // Throws for a member not in `known`.
  static void RejectUnknown(const nlohmann::json& data, std::initializer_list<const char*> known);
  // Runs `read`, prefixing any error with the member's name.
  template <class Fn>
  static void Member(const nlohmann::json& data, const char* key, Fn read) {
    auto it = data.find(key);
    if (it == data.end()) return;
    try {
      read(*it);
    } catch (const std::exception& e) {
      throw std::invalid_argument(std::string(key) + ": " + e.what());
    }
  }

  // Loads a preset once per asset name through `fromJson`, naming the file in errors.
  template <class T, class FromJson>
  static std::shared_ptr<T> LoadPreset(std::map<std::string, std::shared_ptr<T>>& cache,
                                       const std::string& assetName, FromJson fromJson) {
    if (auto it = cache.find(assetName); it != cache.end()) return it->second;
    nlohmann::json data = ReadAsset(assetName);
    std::shared_ptr<T> preset;
    try {
      preset = fromJson(data);
    } catch (const std::exception& e) {
      throw std::invalid_argument(assetName + ": " + e.what());
    }
    preset->name = assetName;
    cache[assetName] = preset;
    return preset;
  }

  // Loads through `make` once per name; nullptr and one logged error on failure.
  template <class T, class Make>
  static std::shared_ptr<T> Cached(std::map<std::string, std::shared_ptr<T>>& cache,
                                   const std::string& name, Make make, bool throwOnError) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    try {
      auto made = make();
      cache[name] = made;
      return made;
    } catch (const std::exception& e) {
      if (throwOnError) throw;
      LogError(e.what());
      return nullptr;
    }
  }

 private:
  static void LogError(const std::string& message);
};

}  // namespace game
