#include "game/flow/PageState.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Browser.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/levels/LevelController.h"
#include "game/services/StaticHelper.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UIPanel.h"

namespace game {
namespace {

// A few times a second is plenty for a page to follow the game.
constexpr int FRAMES_BETWEEN_PUBLISHES = 10;

std::string CurrentState() {
  nlohmann::json state = nlohmann::json::object();
  nlohmann::json panels = nlohmann::json::array();
  if (UIDirector* director = StaticHelper::uiDirector.get())
    for (const auto& panel : director->panels)
      if (panel && panel->IsVisible()) panels.push_back(panel->gameObject()->name);
  // The screen is the first panel showing, in the director's order.
  state["screen"] = panels.empty() ? "" : panels.front();
  state["panels"] = panels;
  if (LevelController* levels = StaticHelper::levelController.get())
    state["levelIndex"] = levels->data.levelIndex;
  return state.dump();
}

}  // namespace

void InstallPageState(engine::World& world) {
  if (!engine::RunsInBrowser()) return;
  world.AddHook(engine::World::Phase::AfterLateUpdate, 0, [] {
    if (engine::Time::frameCount % FRAMES_BETWEEN_PUBLISHES == 0)
      engine::PublishPageState(CurrentState());
  });
}

}  // namespace game
