#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/EngineSystems.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace game::testing {

// A world with the engine's frame systems (tweens after Update), as in the game, with data from
// tests/fixtures (or data/ when asked) and the log captured.
class UITestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::tween::Reset();
    UseData("tests/fixtures");
    previousSink_ = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
    world = std::make_unique<engine::World>();
    engine::InstallEngineSystems(*world);
  }
  void TearDown() override {
    world.reset();
    engine::tween::Reset();
    engine::Log::SetSink(previousSink_);
    UseData("data");
  }
  static void UseData(const std::string& folder) {
    engine::Assets::SetDataRoot(std::filesystem::path(SNIP_SOURCE_DIR) / folder);
    engine::Prefabs::ClearCache();
  }
  engine::GameObject* Load(const std::string& asset) {
    engine::GameObject* root = engine::Prefabs::Instantiate(*world, asset);
    EXPECT_NE(root, nullptr) << engine::Prefabs::lastError();
    return root;
  }
  // Runs frames of `step` real seconds until `seconds` have passed.
  void Run(float seconds, float step = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) world->Frame(step);
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : logged)
      if (l == line) return true;
    return false;
  }

  std::unique_ptr<engine::World> world;
  std::vector<std::string> logged;

 private:
  engine::Log::Sink previousSink_;
};

}  // namespace game::testing
