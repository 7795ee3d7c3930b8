#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/app/AppInfo.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/app/SessionRecording.h"
#include "game/flow/GameOptions.h"

namespace engine {
class PreferenceStore;
class LocalPublisherSdk;
class SessionRecorder;
class SessionReplay;
}  // namespace engine

namespace game {

// Wires a run of the game to its platform: the saved-state file in the data folder (kept in
// memory for a --level run, which writes no progress), the local
// publisher SDK (ads policy, remote configuration, language, analytics log) and its video
// overlay, the scene loader, and the recording (--record) or replay (--input with a recording)
// of the run. Lives as long as the application.
class GameLaunch {
 public:
  // The game's name, data folder and identifier, for the application.
  static engine::AppInfo Identity();

  // Before the application is made: when --input names a recording, reads it and takes the
  // screen size, language and ads policy it was made with. False (with the reason) for a broken
  // recording or options a replay cannot take.
  static bool ReadReplay(engine::Options& options, GameOptions& gameOptions,
                         std::optional<engine::SessionRecording>& replay, std::string& error);

  GameLaunch(engine::Application& app, const GameOptions& options,
             std::optional<engine::SessionRecording> replay = std::nullopt);
  ~GameLaunch();
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;

  // False (with the reason) when the options cannot be honoured.
  bool Prepare(std::string& error);
  engine::LocalPublisherSdk& sdk() { return *sdk_; }

 private:
  // Starts the --input script, if any.
  bool PlayInputScript(const std::string& scriptPath, std::string& error);
  // The clock and random source of a recorded or replayed run, from its header.
  static void UseSessionClockAndRandom(const engine::SessionRecording& header);
  void StartReplay();
  void StartRecording();

  engine::Application& app_;
  GameOptions options_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::LocalPublisherSdk> sdk_;
  std::optional<engine::SessionRecording> replayRecording_;
  std::unique_ptr<engine::SessionReplay> replay_;
  std::unique_ptr<engine::SessionRecorder> recorder_;
};

}  // namespace game
