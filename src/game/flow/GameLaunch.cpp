#include "game/flow/GameLaunch.h"

#include "engine/app/DevelopmentBuild.h"
#include "engine/app/VideoOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/Locale.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "game/audio/FeedbackLog.h"
#include "game/flow/PageState.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"

namespace game {

engine::AppInfo GameLaunch::Identity() {
  return {"Snip & Topple", "SnipAndTopple", "SnipAndTopple", "com.sniptopple.game"};
}

GameLaunch::GameLaunch(engine::Application& app, const GameOptions& options)
    : app_(app), options_(options) {}

GameLaunch::~GameLaunch() {
  OrlecSdk::SetSdk(nullptr);
  PersistentData::SetStore(nullptr);
}

bool GameLaunch::Prepare(std::string& error) {
  const engine::Options& options = app_.options();
  FeedbackLog::enabled = options_.logSounds;
  if (options_.dev) engine::DevelopmentBuild::enabled = true;

  if (options_.checkLevel.empty())
    store_ = std::make_unique<engine::FilePreferenceStore>(app_.dataDir());
  else
    store_ = std::make_unique<engine::MemoryPreferenceStore>();
  PersistentData::SetStore(store_.get());

  sdk_ = std::make_unique<engine::LocalPublisherSdk>();
  sdk_->SetDataDir(app_.dataDir());
  sdk_->SetHeadless(options.headless);
  sdk_->SetAdsPolicy(options_.ads);
  sdk_->SetLanguage(options.lang.empty() ? engine::PreferredLanguage() : options.lang);
  if (options_.consentApplies) sdk_->SetConsentApplicable(*options_.consentApplies);
  if (!options.remoteConfig.empty()) sdk_->LoadRemoteConfigFile(options.remoteConfig);
  OrlecSdk::SetSdk(sdk_.get());

  engine::World& world = app_.world();
  world.service<engine::AudioSystem>().OpenDevice(options.headless);
  world.AddHook(engine::World::Phase::Input, -100,
                [this] { sdk_->Tick(engine::Time::unscaledDeltaTime); });
  engine::InstallVideoOverlay(app_, sdk_->videoPlayer());
  InstallPageState(world);
  if (!PlayInputScript(options.inputScript, error)) return false;
  world.SetSceneBuilder([](engine::World& w, const std::string& name) {
    return engine::Prefabs::BuildScene(w, "scenes/" + name + ".json");
  });
  return true;
}

bool GameLaunch::PlayInputScript(const std::string& scriptPath, std::string& error) {
  if (scriptPath.empty()) return true;
  if (!app_.world().service<engine::Input>().PlayFile(scriptPath)) {
    error = "--input: cannot play '" + scriptPath + "' (see the log)";
    return false;
  }
  return true;
}

}  // namespace game
