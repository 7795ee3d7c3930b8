#pragma once
#include <string>

namespace engine {
class World;
}

namespace game {

// What a level needs around it when it is played outside the game scene (the level check, the
// benchmarks, tests): the camera rig, a game controller holding the link and rope templates and
// the links parent, and the swipe input with its slow motion. The world's engine systems must
// already be installed.
class LevelStage {
 public:
  // False, with the reason in `problem`, when one of the templates cannot be built.
  static bool Build(engine::World& world, std::string& problem);
};

}  // namespace game
