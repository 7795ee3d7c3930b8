#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "game/app/GameLaunch.h"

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
  app.world().LoadSceneNow("LoadingScene");
  return app.Run();
}
