#include "engine/app/EngineSystems.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace HookOrder {
// Fixed-step tweens move kinematic targets before the physics step reads them.
inline constexpr int kFixedTweens = -10;
inline constexpr int kTweens = 0;
}  // namespace HookOrder

void InstallEngineSystems(World& world) {
  world.AddHook(World::Phase::FixedStep, HookOrder::kFixedTweens, [] {
    tween::FixedUpdate(Time::fixedDeltaTime,
                       Time::timeScale > 0 ? Time::fixedDeltaTime / Time::timeScale : 0.f);
  });
  world.AddHook(World::Phase::AfterUpdate, HookOrder::kTweens,
                [] { tween::Update(Time::deltaTime, Time::unscaledDeltaTime); });
}

}  // namespace engine
