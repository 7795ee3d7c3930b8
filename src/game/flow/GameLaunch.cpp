/*
 * Sets up one run of the game in two steps around the making of the application. ReadReplay works
 * on the parsed options alone and copies a recording's settings into them. Prepare then creates
 * the preference store and the publisher SDK, registers both for the game's static services, and
 * starts a replay, a recording or a plain input script. Recorded and replayed runs share
 * UseSessionClockAndRandom, so both take their clock and random seed from a session header. The
 * destructor withdraws the two registrations.
 */
#include "game/flow/GameLaunch.h"

#include <chrono>
#include <random>
#include <utility>

#include "engine/app/DevelopmentBuild.h"
#include "engine/app/Display.h"
#include "engine/app/SessionRecorder.h"
#include "engine/app/SessionReplay.h"
#include "engine/app/VideoOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/GameRandom.h"
#include "engine/platform/DeviceClock.h"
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
#include "game/ui/EnableInLocalization.h"

namespace game {

engine::AppInfo GameLaunch::Identity() {
  return {"Snip & Topple", "SnipAndTopple", "SnipAndTopple", "com.sniptopple.game"};
}

bool GameLaunch::ReadReplay(engine::Options& options, GameOptions& gameOptions,
                            std::optional<engine::SessionRecording>& replay, std::string& error) {
  // An --input file that is not a recording also returns true here, with `replay` left empty;
  // Prepare later plays it as a plain script.
  if (options.inputScript.empty() ||
      !engine::SessionRecording::IsRecordingFile(options.inputScript))
    return true;
  replay = engine::SessionRecording::LoadFile(options.inputScript, error);
  if (!replay) {
    error = "--input: the recording " + options.inputScript + " cannot be replayed: " + error;
    return false;
  }
  if (gameOptions.autoplay > 0 || !gameOptions.record.empty() || !gameOptions.checkLevel.empty()) {
    error = "--input: a recording replays on its own, without --autoplay, --record or --level";
    return false;
  }
  // The policy text was written by AdsPolicy::ToString in StartRecording. It is parsed before
  // either options struct is changed, so a recording refused here leaves both as they were.
  std::optional<engine::AdsPolicy> ads = engine::AdsPolicy::Parse(replay->ads, error);
  if (!ads) {
    error = "--input: the recording's ads policy: " + error;
    return false;
  }
  gameOptions.ads = *ads;
  options.width = replay->width;
  options.height = replay->height;
  options.lang = replay->lang;
  return true;
}

GameLaunch::GameLaunch(engine::Application& app, const GameOptions& options,
                       std::optional<engine::SessionRecording> replay)
    : app_(app), options_(options), replayRecording_(std::move(replay)) {}

GameLaunch::~GameLaunch() {
  // The services were given raw pointers to objects this class owns. The destructor body runs
  // before the members are destroyed, so the pointers are withdrawn while their targets still
  // exist.
  OrlecSdk::SetSdk(nullptr);
  PersistentData::SetStore(nullptr);
}

// The order matters: the SDK gets its defaults from the options first, then StartReplay may
// override some of them or StartRecording may read them back, and after that the SDK is handed to
// the game. On false, `error` holds the reason and the setup is left partly done.
bool GameLaunch::Prepare(std::string& error) {
  const engine::Options& options = app_.options();
  FeedbackLog::enabled = options_.logSounds;
  if (options_.dev) engine::DevelopmentBuild::enabled = true;
  if (!options_.record.empty() && !options_.checkLevel.empty()) {
    error = "--record: a --level run saves nothing to replay";
    return false;
  }

  if (options_.checkLevel.empty())
    store_ = std::make_unique<engine::FilePreferenceStore>(app_.dataDir());
  else
    store_ = std::make_unique<engine::MemoryPreferenceStore>();
  PersistentData::SetStore(store_.get());

  sdk_ = std::make_unique<engine::LocalPublisherSdk>();
  sdk_->SetDataDir(app_.dataDir());
  sdk_->SetHeadless(options.headless);
  sdk_->SetAdsPolicy(options_.ads);
  // StartRecording picks the language by the same rule, so the header names the language this run
  // is given.
  const std::string language = options.lang.empty() ? engine::PreferredLanguage() : options.lang;
  sdk_->SetLanguage(language);
  EnableInLocalization::SetDeviceLanguage(language);
  if (options_.consentApplies) sdk_->SetConsentApplicable(*options_.consentApplies);
  if (!options.remoteConfig.empty()) sdk_->LoadRemoteConfigFile(options.remoteConfig);
  // Must follow SetHeadless and the loading of the remote configuration, because StartReplay
  // replaces the headless setting and the configuration timestamp with the recorded ones.
  if (replayRecording_) StartReplay();
  if (!options_.record.empty()) StartRecording();
  OrlecSdk::SetSdk(sdk_.get());

  engine::World& world = app_.world();
  world.service<engine::AudioSystem>().OpenDevice(options.headless);
  // The hook captures `this`, so this object has to outlive the frames the world runs. The SDK is
  // ticked with unscaled time, which keeps it apart from the game's own time scale.
  world.AddHook(engine::World::Phase::Input, -100,
                [this] { sdk_->Tick(engine::Time::unscaledDeltaTime); });
  engine::InstallVideoOverlay(app_, sdk_->videoPlayer());
  InstallPageState(world);
  // With a replay, --input names the recording that is already feeding the input, so it must not
  // be opened again as a script.
  if (!replay_ && !PlayInputScript(options.inputScript, error)) return false;
  // A scene's name picks its file: "Main" would be built from scenes/Main.json.
  world.SetSceneBuilder([](engine::World& w, const std::string& name) {
    return engine::Prefabs::BuildScene(w, "scenes/" + name + ".json");
  });
  return true;
}

void GameLaunch::UseSessionClockAndRandom(const engine::SessionRecording& header) {
  // The device clock runs with the run's frames, so a replay reads the same times.
  const std::chrono::system_clock::time_point start{std::chrono::microseconds(header.clockMicros)};
  // `start` is captured by value because the clock source outlives this call, while the header of
  // a recording is a local that is moved away soon after. When unscaledClock reads 2.5, the device
  // clock reads the header's time plus 2.5 seconds.
  engine::DeviceClock::SetSource([start] {
    return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(engine::Time::unscaledClock));
  });
  // With the same seed, the same sequence of GameRandom calls gives the same values in the
  // recording and in its replay.
  GameRandom::Seed(header.seed);
}

// Needs replayRecording_ to be set, which Prepare checks before calling. That member is declared
// before replay_, so it is destroyed after it.
void GameLaunch::StartReplay() {
  const engine::SessionRecording& recording = *replayRecording_;
  // Videos play out as they did: a headless recording finished them at once, a windowed one
  // played them for their length, or until the close button was tapped.
  sdk_->SetHeadless(recording.headless);
  sdk_->SetRemoteConfigTimestamp(recording.remoteTimestamp);
  UseSessionClockAndRandom(recording);
  replay_ = std::make_unique<engine::SessionReplay>(
      app_.world().service<engine::Input>(), recording,
      [](const std::string& message) { engine::Log::Error(message); });
  app_.Replay(replay_.get());
}

void GameLaunch::StartRecording() {
  const engine::Options& options = app_.options();
  const engine::Display& display = app_.world().service<engine::Display>();
  engine::SessionRecording header;
  // The display's real size is preferred, and the requested size stands in for a side the display
  // reports as 0. ReadReplay turns these numbers back into the requested size.
  header.width = display.width > 0 ? display.width : options.width;
  header.height = display.height > 0 ? display.height : options.height;
  header.headless = options.headless;
  // The time has to be read before UseSessionClockAndRandom replaces the clock source with one
  // that starts from this very value.
  header.clockMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                           engine::DeviceClock::Now().time_since_epoch())
                           .count();
  std::random_device device;
  // One draw fills the upper 32 bits and another the lower 32. The seed differs from run to run,
  // but it is kept in the header, which is all a replay needs.
  header.seed = (static_cast<std::uint64_t>(device()) << 32) | device();
  header.lang = options.lang.empty() ? engine::PreferredLanguage() : options.lang;
  header.ads = options_.ads.ToString();
  header.remoteTimestamp = sdk_->RemoteConfigTimestamp();
  // The run being recorded also switches to the header's clock and seed, since otherwise its
  // replay would start from values the recording never used. This must come before the header is
  // moved into the recorder.
  UseSessionClockAndRandom(header);
  recorder_ = std::make_unique<engine::SessionRecorder>(app_.world().service<engine::Input>(),
                                                        options_.record, std::move(header));
  app_.Record(recorder_.get());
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
