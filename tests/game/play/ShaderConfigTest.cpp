/*
 * Checks that ShaderConfig hands its world curve values to the global shader settings during the
 * first frame; the globals outlive the world, so they are cleared before and after.
 */
#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "game/play/ShaderConfig.h"

namespace game {
namespace {

TEST(ShaderConfigTest, SetsTheWorldCurveBeforeTheFirstFrame) {
  engine::Shader::ClearGlobals();
  engine::World world;
  auto* config = world.CreateGameObject("Config")->AddComponent<ShaderConfig>();
  config->WorldCurveStart = 42;
  config->WorldCurveStrength = 0.5f;
  // The fallback of -1 comes back, so adding the component has set nothing yet.
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_G_WorldCurveStart", -1), -1);
  world.Frame(1.f / 60);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_G_WorldCurveStart"), 42);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_G_WorldCurveStrength"), 0.5f);
  engine::Shader::ClearGlobals();
}

}  // namespace
}  // namespace game
