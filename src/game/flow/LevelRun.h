#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/math/Vector.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}

namespace game {

class Balloon;
class Key;
class Level;
class Rope;
struct LevelTemplate;

// One headless play of a level in a world of its own, with the level stage around it and saved
// data kept in memory. The level is set up and left to settle as the bot leaves it; callers
// then act on it (swipes through the input service, or direct cuts) and run it out.
class LevelRun {
 public:
  static constexpr float FRAME_SECONDS = 1.f / 60.f;

  explicit LevelRun(const LevelTemplate& level);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Nothing to play when the stage or the level could not be built; `problem` says why.
  bool built() const { return level_ != nullptr; }
  const std::string& problem() const { return problem_; }
  Level& level() { return *level_; }
  engine::World& world() { return *world_; }

  // Sets the level up and runs it until its solution would start.
  void Settle();
  void Frame();
  // Game seconds since the level was built.
  float seconds() const;
  void Play(const std::vector<engine::InputAction>& actions);
  // The level's ropes that a swipe can cut (not chains, not already cut away).
  std::vector<Rope*> CuttableRopes() const;
  // Cuts the rope at its middle link, as a swipe across it would.
  void Cut(Rope& rope);
  // The level's balloons that a swipe can still pop.
  std::vector<Balloon*> Balloons() const;
  // Pops the balloon, as a swipe across it would.
  void Pop(Balloon& balloon);
  // Runs until the level is finished, or the played input is done and either `settleSeconds`
  // have passed or (with `stopWhenAsleep`) every moving body has come to rest.
  void RunOut(float settleSeconds, bool stopWhenAsleep);
  // What a straight swipe between two world points would cut and pop: the ropes and balloons
  // themselves, sorted, each once.
  std::vector<const void*> CrossedBy(engine::Vector2 from, engine::Vector2 to) const;
  // A viewport point (0..1 from the bottom left) on the level's plane, seen through the camera.
  engine::Vector2 ViewportToLevel(engine::Vector2 viewport) const;
  bool Won() const;
  // Whether something has picked the level's key up (a taken key is gone once it lands).
  bool KeyTaken() const;
  bool AllAsleep() const;

 private:
  engine::MemoryPreferenceStore store_;
  std::unique_ptr<engine::World> world_;
  Level* level_ = nullptr;
  std::vector<engine::Ref<Key>> keys_;
  std::string problem_;
};

}  // namespace game
