#pragma once
#include <memory>
#include <string>

#include "engine/app/AppInfo.h"
#include "engine/app/Application.h"
#include "game/flow/GameOptions.h"

namespace engine {
class PreferenceStore;
class LocalPublisherSdk;
}  // namespace engine

namespace game {

// Wires a run of the game to its platform: the saved-state file in the data folder (kept in
// memory for a --level run, which writes no progress), the local
// publisher SDK (ads policy, remote configuration, language, analytics log) and its video
// overlay, and the scene loader. Lives as long as the application.
class GameLaunch {
 public:
  // The game's name, data folder and identifier, for the application.
  static engine::AppInfo Identity();

  GameLaunch(engine::Application& app, const GameOptions& options);
  ~GameLaunch();
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;

  // False (with the reason) when the options cannot be honoured.
  bool Prepare(std::string& error);
  engine::LocalPublisherSdk& sdk() { return *sdk_; }

 private:
  // Starts the --input script, if any.
  bool PlayInputScript(const std::string& scriptPath, std::string& error);

  engine::Application& app_;
  GameOptions options_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::LocalPublisherSdk> sdk_;
};

}  // namespace game
