#include "game/flow/GameLaunch.h"

#include <SDL.h>

#include "engine/app/DevelopmentBuild.h"
#include "engine/app/Display.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "game/audio/FeedbackLog.h"
#include "game/flow/PageState.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"

namespace game {
namespace {

// The device language as a two-letter code, "en" when the system names none.
std::string DeviceLanguage() {
  std::string code = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = locales[0].language;
    SDL_free(locales);
  }
  return code;
}

}  // namespace

GameLaunch::GameLaunch(engine::Application& app) : app_(app) {}

GameLaunch::~GameLaunch() {
  OrlecSdk::SetSdk(nullptr);
  PersistentData::SetStore(nullptr);
}

bool GameLaunch::Prepare(std::string& error) {
  const engine::Options& options = app_.options();
  FeedbackLog::enabled = options.logSounds;
  if (options.dev) engine::DevelopmentBuild::enabled = true;
  auto policy = engine::AdsPolicy::Parse(options.ads, error);
  if (!policy) return false;

  if (options.checkLevel.empty())
    store_ = std::make_unique<engine::FilePreferenceStore>(app_.dataDir());
  else
    store_ = std::make_unique<engine::MemoryPreferenceStore>();
  PersistentData::SetStore(store_.get());

  sdk_ = std::make_unique<engine::LocalPublisherSdk>();
  sdk_->SetDataDir(app_.dataDir());
  sdk_->SetHeadless(options.headless);
  sdk_->SetAdsPolicy(*policy);
  sdk_->SetLanguage(options.lang.empty() ? DeviceLanguage() : options.lang);
  if (!options.remoteConfig.empty()) sdk_->LoadRemoteConfigFile(options.remoteConfig);
  OrlecSdk::SetSdk(sdk_.get());

  engine::World& world = app_.world();
  world.service<engine::AudioSystem>().OpenDevice(options.headless);
  world.AddHook(engine::World::Phase::Input, -100,
                [this] { sdk_->Tick(engine::Time::unscaledDeltaTime); });
  InstallVideoOverlay();
  InstallPageState(world);
  if (!InstallInput(options.inputScript, error)) return false;
  world.SetSceneBuilder([](engine::World& w, const std::string& name) {
    return engine::Prefabs::BuildScene(w, "scenes/" + name + ".json");
  });
  return true;
}

bool GameLaunch::InstallInput(const std::string& scriptPath, std::string& error) {
  engine::World& world = app_.world();
  engine::Input& input = world.service<engine::Input>();
  // Screen size first: the input hook turns window pixels into screen points with it.
  world.AddHook(engine::World::Phase::Input, engine::Input::kHookOrder - 1, [&world, &input] {
    const engine::Display& display = world.service<engine::Display>();
    input.SetScreenSize(display.width, display.height);
  });
  app_.AddEventListener([this, &input](const SDL_Event& event) {
    // The video covers the game: its taps are the player's to close it, not to play.
    if (sdk_->videoPlayer().playing()) return;
    input.HandleEvent(event);
  });
  if (scriptPath.empty()) return true;
  if (!input.PlayFile(scriptPath)) {
    error = "--input: cannot play '" + scriptPath + "' (see the log)";
    return false;
  }
  return true;
}

void GameLaunch::InstallVideoOverlay() {
  engine::World& world = app_.world();
  world.AddHook(engine::World::Phase::Render, engine::RenderOrder::kDirect, [&world, this] {
    if (!sdk_->videoPlayer().playing()) return;
    engine::Display& display = world.service<engine::Display>();
    sdk_->videoPlayer().Draw(display.renderer, display.width, display.height);
  });
  app_.AddEventListener([&world, this](const SDL_Event& event) {
    if (event.type != SDL_MOUSEBUTTONDOWN || !sdk_->videoPlayer().playing()) return;
    engine::Display& display = world.service<engine::Display>();
    if (engine::VideoAdPlayer::CloseButtonContains(static_cast<float>(event.button.x),
                                                   static_cast<float>(event.button.y),
                                                   display.width, display.height))
      sdk_->videoPlayer().Close();
  });
}

}  // namespace game
