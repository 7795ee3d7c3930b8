#pragma once
// A headless world for physics play: memory preferences, a game controller holding the link
// and rope templates from data/templates, a level root, and a sound bank whose effects have no
// clips, so every play shows up as a logged warning naming the effect.
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameTestGlobals.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Audio;
class GameController;
class Level;
class Rope;

class PlayWorld {
 public:
  PlayWorld();
  PlayWorld(const PlayWorld&) = delete;
  PlayWorld& operator=(const PlayWorld&) = delete;

  // A template instance under the level.
  engine::GameObject* Spawn(const std::string& templateName, engine::Vector2 at);
  engine::Rigidbody2D* Anchor(engine::Vector2 at);
  engine::Rigidbody2D* Ball(engine::Vector2 at);
  // A rope (or chain) from `start` to `end`, generated the way rope attachers do.
  Rope* MakeRope(engine::Rigidbody2D* start, engine::Rigidbody2D* end, int extraLinks = 0,
                 const std::string& templateName = "templates/rope.json");

  void Frames(int count, float seconds = 1.f / 60.f);
  // How many times the effect was played since the last call for it.
  int Played(const std::string& effect);

  // Declared in this order so the world goes first, then the globals are put back.
  engine::MemoryPreferenceStore store;
  std::vector<std::string> logged;
  testing::GameTestGlobals globals;
  engine::World world;
  GameController* controller = nullptr;
  Audio* audio = nullptr;
  Level* level = nullptr;
};

}  // namespace game
