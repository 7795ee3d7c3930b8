/*
 * Runs UnlockController over the shipped ball and target lists to catch faulty data. The fixture
 * gives it an empty in-memory store and collects logged errors; each test then calls Init and
 * compares the saved data or the loaded items, with an empty error list as the sign that nothing
 * failed to load.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/UnlockController.h"

namespace game {
namespace {

// The controller as the game scene authors it, over the shipped lists and skins.
class ShippedUnlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the controller exists, so that whatever it reads or saves goes to this store.
    PersistentData::SetStore(&store);
    previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
      // Only errors are kept, so warnings and notes do not fail a test.
      if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    engine::GameObject* object = engine::Prefabs::InstantiateJson(
        world, nlohmann::json::parse(R"({ "name": "Unlocks", "components": [
          { "type": "UnlockController", "balls": "unlocks/balls.json",
            "targets": "unlocks/targets.json" } ] })"),
        "unlock_test");
    ASSERT_NE(object, nullptr) << engine::Prefabs::lastError();
    controller = object->GetComponent<UnlockController>();
    StaticHelper::unlockController = controller;
  }
  void TearDown() override {
    // The global reference, the store pointer and the sink all lead into this fixture and must be
    // undone before its members are destroyed.
    StaticHelper::unlockController.reset();
    PersistentData::SetStore(nullptr);
    engine::Log::SetSink(previousSink);
  }
  engine::MemoryPreferenceStore store;
  engine::World world;
  UnlockController* controller = nullptr;
  std::vector<std::string> errors;
  engine::Log::Sink previousSink;
};

TEST_F(ShippedUnlocksTest, FreshStartSavesTheStartingBallAndCanOwnedAndWorn) {
  controller->Init();
  // Compared as exact text, so the order of the keys counts as well as the values.
  EXPECT_EQ(store.GetString(UnlockController::KEY_DATA, ""),
            R"({"ball_unlocked":["ball_classic"],"ball_selected":"ball_classic",)"
            R"("target_unlocked":["can_classic"],"target_selected":"can_classic"})");
  ASSERT_NE(controller->GetSelected<BallVisualData>(), nullptr);
  ASSERT_NE(controller->GetSelected<TargetVisualData>(), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ShippedUnlocksTest, EverySkinOfTheListsLoads) {
  controller->Init();
  // The counts and the sixth Random target pin the shipped lists, so adding, removing or
  // reordering items there means updating these values.
  EXPECT_EQ(controller->balls.GetItemCount(), 45);
  EXPECT_EQ(controller->targets.GetItemCount(), 12);
  EXPECT_EQ(controller->targets.GetAllItemsByPageType(UnlockPageType::Random)[5]->name,
            "can_cherry");
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace game
