/*
 * Reads authored JSON files into objects and reports each failure as std::invalid_argument, so
 * that callers can add context as the error passes up. A loader first gets an object from ReadSkin
 * or ReadAsset, then checks its keys with RejectUnknown before picking out members.
 */
#include "game/unlocks/VisualAssetFile.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace game {

nlohmann::json VisualAssetFile::ReadSkin(const std::string& folder, const std::string& name) {
  // The character is taken as unsigned because isalnum is undefined for negative values, which
  // plain char can give for non-ASCII bytes.
  bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
  if (!plain) throw std::invalid_argument("'" + name + "' is not a skin asset name");
  // The folder is joined as it stands, so it must end with its own slash.
  std::string file = folder + name + ".json";
  std::string text, error;
  if (!engine::Assets::ReadText(file, text, error))
    throw std::invalid_argument("skin '" + name + "': " + error);
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object())
    throw std::invalid_argument(file + ": not a JSON object");
  return data;
}

void VisualAssetFile::RejectUnknown(const nlohmann::json& data,
                                    std::initializer_list<const char*> known) {
  // Needs an object, since key() throws on an iterator of any other JSON type.
  for (auto it = data.begin(); it != data.end(); ++it)
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
      throw std::invalid_argument(it.key() + ": unknown member");
}

nlohmann::json VisualAssetFile::ReadAsset(const std::string& assetName) {
  std::string text, error;
  if (!engine::Assets::ReadText(assetName, text, error)) throw std::invalid_argument(error);
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object())
    throw std::invalid_argument(assetName + ": not a JSON object");
  return data;
}

void VisualAssetFile::LogError(const std::string& message) {
  engine::Log::Error("Skin: " + message);
}

}  // namespace game
