#pragma once

namespace engine {
class World;
}

namespace game {

// In the browser, publishes a few facts of the running game to the page (the panels on screen,
// the level index) so that the page and its tests can follow the game without reading pixels.
void InstallPageState(engine::World& world);

}  // namespace game
