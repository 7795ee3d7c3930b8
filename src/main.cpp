/*
 * Turns the command line into one of two kinds of run: a level tool that works on
 * levels/index.json and returns its own exit code, or the application itself. Both option sets
 * register with a single parser, so one Parse call fills them together. The application starts in
 * stages that share one error string: replay, Init, launch, optional authoring, optional autoplay,
 * first scene, main loop. A stage that fails prints that string and ends the process, with 1 for
 * Init and 2 for the others.
 */
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Options.h"
#include "game/flow/Autoplay.h"
#include "game/flow/GameLaunch.h"
#include "game/flow/GameOptions.h"
#include "game/flow/LevelAuthoring.h"
#include "game/flow/LevelCheck.h"
#include "game/flow/LevelMeasure.h"
#include "game/flow/LevelSheet.h"
#include "game/flow/LevelSolver.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::Options options;
  game::GameOptions gameOptions;
  engine::CommandLine commandLine;
  options.Register(commandLine);
  gameOptions.Register(commandLine);
  std::string error;
  if (!commandLine.Parse(args, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), commandLine.Usage("snip_topple").c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", commandLine.Usage("snip_topple").c_str());
    return 0;
  }
  // These branches return, so their order is their priority: sheet, then measure, then solve. The
  // plain check has to come last because its condition also holds for the other three.
  if (gameOptions.levelcheck && !gameOptions.sheet.empty())
    return game::LevelSheet::Run("levels/index.json", gameOptions.sheet);
  if (gameOptions.levelcheck && !gameOptions.measure.empty())
    return game::LevelMeasure::Run("levels/index.json", gameOptions.measure);
  if (gameOptions.levelcheck && gameOptions.solve > 0)
    return game::LevelSolver::Run(
        "levels/index.json", gameOptions.solve, gameOptions.writeSolution,
        gameOptions.solveForKey ? game::PlanGoal::WinWithKey : game::PlanGoal::Win);
  if (gameOptions.levelcheck)
    return game::LevelCheck::Run(
        "levels/index.json",
        {options.screenshot, options.width, options.height, gameOptions.pictureAt},
        gameOptions.checkLevel);
  // Read before the application exists, so a bad replay ends the run without Init being called.
  std::optional<engine::SessionRecording> replay;
  if (!game::GameLaunch::ReadReplay(options, gameOptions, replay, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  engine::Application app(game::GameLaunch::Identity(), options);
  if (!app.Init(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  game::GameLaunch launch(app, gameOptions, std::move(replay));
  if (!launch.Prepare(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<game::LevelAuthoring> authoring;
  if (!gameOptions.checkLevel.empty()) {
    authoring = std::make_unique<game::LevelAuthoring>(app.world(), gameOptions.checkLevel);
    if (!authoring->Prepare(error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  std::unique_ptr<game::Autoplay> autoplay;
  int autoplayResult = 1;
  // The callback stores the bot's code before it asks the app to quit, so the value is in place
  // when Run() returns.
  if (gameOptions.autoplay > 0)
    autoplay = std::make_unique<game::Autoplay>(app.world(), gameOptions.autoplay, [&](int code) {
      autoplayResult = code;
      app.Quit();
    });
  // An authoring run goes straight to its level.
  app.world().LoadSceneNow(authoring ? "GameScene" : "LoadingScene");
  const int result = app.Run();
  // A bot cut short (by --frames or a closed window) has not won its levels.
  return autoplay ? autoplayResult : result;
}
