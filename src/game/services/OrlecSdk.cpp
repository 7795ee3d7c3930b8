/*
 * Gives the game one current publisher SDK and a configuration record built from its remote
 * settings. GameConfig returns the same cached record until the SDK object or its settings version
 * changes, then overwrites it in place.
 */
#include "game/services/OrlecSdk.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/LocalPublisherSdk.h"

namespace game {
namespace {

engine::PublisherSdk*& CurrentSdk() {
  static engine::PublisherSdk* sdk = nullptr;
  return sdk;
}

struct ConfigCache {
  // Null matches no SDK's address, so the first request always builds the record.
  const engine::PublisherSdk* sdk = nullptr;
  int version = -1;
  OrlecGameConfig config;
};

ConfigCache& Cache() {
  static ConfigCache cache;
  return cache;
}

std::set<std::string> KnownKeys() {
  // Writing out a default record yields the names from its describe, so the known keys follow that
  // list by themselves.
  const nlohmann::ordered_json defaults = engine::JsonRecord::Write(OrlecGameConfig{});
  std::set<std::string> keys;
  for (const auto& [key, value] : defaults.items()) keys.insert(key);
  return keys;
}

OrlecGameConfig BuildConfig(const nlohmann::ordered_json& remote) {
  static const std::set<std::string> known = KnownKeys();
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  for (const auto& [key, value] : remote.items()) {
    if (!known.count(key)) {
      engine::Log::Warning("Remote configuration key '" + key + "' is unknown; ignored.");
      continue;
    }
    // List settings are string fields, so an array [0,250] is stored as the text "[0,250]" and
    // parsed when it is read.
    settings[key] = value.is_array() ? nlohmann::ordered_json(value.dump()) : value;
  }
  OrlecGameConfig config;
  std::vector<std::string> problems;
  engine::JsonRecord::Apply(settings, config, problems);
  for (const auto& problem : problems)
    engine::Log::Warning("Remote configuration " + problem + "; the default stays.");
  return config;
}

}  // namespace

// Only the pointer is kept, so the SDK must stay alive while it is set; null goes back to the
// local one.
void OrlecSdk::SetSdk(engine::PublisherSdk* sdk) { CurrentSdk() = sdk; }

engine::PublisherSdk& OrlecSdk::Sdk() {
  static engine::LocalPublisherSdk standIn;
  return CurrentSdk() ? *CurrentSdk() : standIn;
}

const OrlecGameConfig& OrlecSdk::GameConfig() {
  engine::PublisherSdk& sdk = Sdk();
  ConfigCache& cache = Cache();
  // The address is compared as well because two SDKs may report the same version number.
  if (cache.sdk != &sdk || cache.version != sdk.RemoteGameSettingsVersion()) {
    cache.sdk = &sdk;
    cache.version = sdk.RemoteGameSettingsVersion();
    cache.config = BuildConfig(sdk.RemoteGameSettings());
  }
  return cache.config;
}

}  // namespace game
