#include "engine/app/VideoOverlay.h"

#include "engine/app/Application.h"
#include "engine/app/Display.h"
#include "engine/platform/VideoAdPlayer.h"

namespace engine {

void InstallVideoOverlay(Application& app, VideoAdPlayer& player) {
  World& world = app.world();
  world.AddHook(World::Phase::Render, RenderOrder::kDirect, [&world, &player] {
    if (!player.playing()) return;
    Display& display = world.service<Display>();
    player.Draw(display.renderer, display.width, display.height);
  });
  app.AddInputGate([&world, &player](const InputEvent& event) {
    if (!player.playing()) return false;
    const Display& display = world.service<Display>();
    const auto w = static_cast<float>(display.width), h = static_cast<float>(display.height);
    bool onClose = false;
    if (event.type == InputEvent::Type::MouseDown)
      onClose = VideoAdPlayer::CloseButtonContains(
          static_cast<float>(event.x), static_cast<float>(event.y), display.width, display.height);
    else if (event.type == InputEvent::Type::TouchDown)
      onClose = VideoAdPlayer::CloseButtonContains(event.touchX * w, event.touchY * h,
                                                   display.width, display.height);
    if (onClose) player.Close();
    return true;
  });
}

}  // namespace engine
