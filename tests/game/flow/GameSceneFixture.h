#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/EngineSystems.h"
#include "engine/app/OffscreenDisplay.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/math/GameRandom.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/levels/LevelController.h"
#include "game/screens/GameWin.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/ui/UIDirector.h"

namespace game::testing {

inline constexpr float FRAME = 1.f / 60;

// The shipped game scene, headless: memory preferences, the local SDK and its video overlay
// ticking with real time, and input through the engine's own input service.
class GameSceneFixture : public ::testing::Test {
 protected:
  engine::MemoryPreferenceStore store;
  engine::LocalPublisherSdk sdk;
  std::unique_ptr<engine::World> world;
  // Set before Launch to draw frames for review.
  bool drawn = false;
  std::unique_ptr<engine::OffscreenDisplay> display;

  void SetUp() override {
    engine::Time::Reset();
    engine::tween::Reset();
    engine::Prefabs::ClearCache();
    GameRandom::Seed(3);
    OrlecConfigAccess::ResetFirstKeyLevels();
    PersistentData::SetStore(&store);
    sdk.SetHeadless(true);
    OrlecSdk::SetSdk(&sdk);
  }

  void TearDown() override {
    display.reset();
    world.reset();
    engine::tween::Reset();
    PersistentData::SetStore(nullptr);
    OrlecSdk::SetSdk(nullptr);
  }

  // Loads the game scene and lets it run for `settle` seconds.
  void Launch(int width = 1080, int height = 1920, float settle = 0.5f) {
    world = std::make_unique<engine::World>();
    engine::InstallEngineSystems(*world);
    if (drawn) display = std::make_unique<engine::OffscreenDisplay>(*world, width, height);
    world->AddHook(engine::World::Phase::Input, -100,
                   [this] { sdk.Tick(engine::Time::unscaledDeltaTime); });
    world->service<engine::Input>().SetScreenSize(width, height);
    world->SetSceneBuilder([](engine::World& w, const std::string& name) {
      return engine::Prefabs::BuildScene(w, "scenes/" + name + ".json");
    });
    ASSERT_TRUE(world->LoadSceneNow("GameScene")) << engine::Prefabs::lastError();
    Run(settle);
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += FRAME) world->Frame(FRAME);
  }

  // Plays input actions through the input service until they are done.
  void Play(const nlohmann::json& actions) {
    std::string error;
    auto script = engine::InputScript::Parse(actions, error);
    ASSERT_TRUE(script) << error;
    engine::Input& input = world->service<engine::Input>();
    input.Play(*script);
    // The script starts with the next frame; a tap lifts one frame after it went down.
    world->Frame(FRAME);
    for (int i = 0; i < 600 && !input.scriptFinished(); ++i) world->Frame(FRAME);
    world->Frame(FRAME);
  }
  void Tap(const std::string& objectName) { Play({{{"at", 0}, {"tap", objectName}}}); }
  // A touch of the play area away from every rope.
  void TouchPlayArea() { Play({{{"at", 0}, {"tap", {0.1, 0.45}}}}); }

  template <class T>
  T* Panel() const {
    return StaticHelper::uiDirector->GetPanel<T>();
  }
  // The one panel taking input; the others are hidden or fading out.
  template <class T>
  bool OnlyPanel() const {
    for (const auto& panel : StaticHelper::uiDirector->panels)
      if (panel && panel->IsInteractable() != (panel.get() == Panel<T>())) return false;
    return true;
  }
  LevelController& Levels() const { return *StaticHelper::levelController; }
  int RunningLevelId() const { return Levels().GetCurrentLevelId(); }
  int Tracked(const std::string& event) const {
    int count = 0;
    for (const auto& e : sdk.trackedEvents())
      if (e.value("event", "") == event) ++count;
    return count;
  }

  void WinAndPressNext() {
    Levels().LevelCompleted();
    Run(0.6f);
    ASSERT_TRUE(OnlyPanel<GameWin>());
    Run(2.f);
    Tap("NextButton");
    Run(1.2f);
  }
};

}  // namespace game::testing
