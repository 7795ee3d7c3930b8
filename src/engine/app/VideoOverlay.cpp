/*
 * Ties a video player to the app at two points: a render hook draws the playing video, and an
 * input gate shows it the events. Both callbacks keep references, so the world and the player must
 * live as long as they can be called.
 */
#include "engine/app/VideoOverlay.h"

#include "engine/app/Application.h"
#include "engine/app/Display.h"
#include "engine/platform/VideoAdPlayer.h"
#include "engine/platform/VideoInputGate.h"

namespace engine {

void InstallVideoOverlay(Application& app, VideoAdPlayer& player) {
  World& world = app.world();
  world.AddHook(World::Phase::Render, RenderOrder::kDirect, [&world, &player] {
    if (!player.playing()) return;
    Display& display = world.service<Display>();
    player.Draw(display.renderer, display.width, display.height);
  });
  // The gate lives inside the lambda so that its state lasts from one event to the next, hence
  // `mutable`.
  app.AddInputGate([&world, &player, gate = VideoInputGate()](const InputEvent& event) mutable {
    const Display& display = world.service<Display>();
    return gate.Handle(event, player, display.width, display.height);
  });
}

}  // namespace engine
