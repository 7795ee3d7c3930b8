#pragma once

namespace engine {

class World;

// Plugs the engine's subsystems into a world's frame: tweens and delayed calls (fixed steps and
// after Update). The app and the test fixtures call it once per world.
void InstallEngineSystems(World& world);

}  // namespace engine
