/*
 * Prepares a controller with small hand-made skin lists, so that unlock tests need no asset files.
 * SetUp seeds the random source, redirects storage and logging to members of the fixture,
 * registers the controller with StaticHelper and fills its two lists. It stops short of Init(),
 * which leaves a test free to plant a saved record or change a page first. TearDown undoes the
 * global registrations, since they would otherwise outlive the members they refer to.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "engine/math/GameRandom.h"
#include "game/unlocks/UnlockController.h"

namespace game::unlock_test {

// The skin's class is a template parameter because the controller tells balls from cans by class.
// Only the name is filled in; mesh, texture and material stay at their defaults.
template <class T>
std::shared_ptr<T> Skin(const std::string& name) {
  auto skin = std::make_shared<T>();
  skin->name = name;
  return skin;
}

// Leaving out values gives a page without a price table, for which the price queries answer 0.
inline UnlockPage Page(const std::string& id, UnlockPageType type,
                       std::vector<std::shared_ptr<VisualData>> visuals,
                       std::vector<int> values = {}) {
  UnlockPage page;
  page.id = id;
  page.type = type;
  page.visuals = std::move(visuals);
  page.values = std::move(values);
  return page;
}

// A registered controller over a small ball list and can list, with an in-memory store.
//   balls: gems_0 [b0 g1 g2], gems_1 [h1..h6], gems_2 [k1] (authored 77), lucky [l1 l2 l3],
//          chest [c1 c2]; starting b0
//   cans:  random [t0 t1 t2]; starting t0
class UnlockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws repeatable from run to run.
    GameRandom::Seed(1);
    PersistentData::SetStore(&store);
    // The lambda captures this, so the former sink has to be put back before the fixture goes
    // away.
    previousSink = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& message) { logged.push_back(message); });
    controller = world.CreateGameObject("Unlocks")->AddComponent<UnlockController>();
    // List and page queries find ownership through this global, not through the list they are
    // called on.
    StaticHelper::unlockController = controller;

    UnlockListBalls& balls = controller->balls;
    balls.name = "balls";
    // The starting skin is the same object as the first one on page 0, so tests can compare
    // pointers as well as names.
    balls.starting = b0;
    balls.pages = {Page("gems_0", UnlockPageType::Gems, {b0, g1, g2}),
                   Page("gems_1", UnlockPageType::Gems, {h[0], h[1], h[2], h[3], h[4], h[5]}),
                   Page("gems_2", UnlockPageType::Gems, {k1}, {77}),
                   Page("lucky", UnlockPageType::LuckyBox, {l1, l2, l3}),
                   Page("chest", UnlockPageType::ChestRoom, {c1, c2})};
    UnlockListTargets& targets = controller->targets;
    targets.name = "targets";
    targets.starting = t0;
    targets.pages = {Page("random", UnlockPageType::Random, {t0, t1, t2})};
  }
  void TearDown() override {
    StaticHelper::unlockController.reset();
    PersistentData::SetStore(nullptr);
    engine::Log::SetSink(previousSink);
  }
  std::string Saved() const { return store.GetString(UnlockController::KEY_DATA, ""); }

  engine::MemoryPreferenceStore store;
  engine::World world;
  // Created inside world; the fixture does not delete it.
  UnlockController* controller = nullptr;
  std::vector<std::string> logged;
  engine::Log::Sink previousSink;

  std::shared_ptr<BallVisualData> b0 = Skin<BallVisualData>("b0"), g1 = Skin<BallVisualData>("g1"),
                                  g2 = Skin<BallVisualData>("g2"), k1 = Skin<BallVisualData>("k1"),
                                  l1 = Skin<BallVisualData>("l1"), l2 = Skin<BallVisualData>("l2"),
                                  l3 = Skin<BallVisualData>("l3"), c1 = Skin<BallVisualData>("c1"),
                                  c2 = Skin<BallVisualData>("c2");
  // Index and name differ by one: h[0] is "h1" and h[4] is "h5".
  std::vector<std::shared_ptr<BallVisualData>> h{
      Skin<BallVisualData>("h1"), Skin<BallVisualData>("h2"), Skin<BallVisualData>("h3"),
      Skin<BallVisualData>("h4"), Skin<BallVisualData>("h5"), Skin<BallVisualData>("h6")};
  std::shared_ptr<TargetVisualData> t0 = Skin<TargetVisualData>("t0"),
                                    t1 = Skin<TargetVisualData>("t1"),
                                    t2 = Skin<TargetVisualData>("t2");
};

}  // namespace game::unlock_test
