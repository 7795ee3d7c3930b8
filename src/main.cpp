#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "game/flow/Autoplay.h"
#include "game/flow/GameLaunch.h"
#include "game/flow/LevelAuthoring.h"
#include "game/flow/LevelCheck.h"
#include "game/flow/LevelMeasure.h"
#include "game/flow/LevelSheet.h"
#include "game/flow/LevelSolver.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = engine::Options::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), engine::Options::Usage());
    return 2;
  }
  if (options->help) {
    std::printf("%s", engine::Options::Usage());
    return 0;
  }
  if (options->levelcheck && !options->sheet.empty())
    return game::LevelSheet::Run("levels/index.json", options->sheet);
  if (options->levelcheck && !options->measure.empty())
    return game::LevelMeasure::Run("levels/index.json", options->measure);
  if (options->levelcheck && options->solve > 0)
    return game::LevelSolver::Run("levels/index.json", options->solve, options->writeSolution);
  if (options->levelcheck)
    return game::LevelCheck::Run(
        "levels/index.json",
        {options->screenshot, options->width, options->height, options->pictureAt},
        options->checkLevel);
  engine::Application app(*options);
  if (!app.Init(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  game::GameLaunch launch(app);
  if (!launch.Prepare(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<game::LevelAuthoring> authoring;
  if (!options->checkLevel.empty()) {
    authoring = std::make_unique<game::LevelAuthoring>(app.world(), options->checkLevel);
    if (!authoring->Prepare(error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  std::unique_ptr<game::Autoplay> autoplay;
  int autoplayResult = 1;
  if (options->autoplay > 0)
    autoplay = std::make_unique<game::Autoplay>(app.world(), options->autoplay, [&](int code) {
      autoplayResult = code;
      app.Quit();
    });
  // An authoring run goes straight to its level.
  app.world().LoadSceneNow(authoring ? "GameScene" : "LoadingScene");
  const int result = app.Run();
  // A bot cut short (by --frames or a closed window) has not won its levels.
  return autoplay ? autoplayResult : result;
}
