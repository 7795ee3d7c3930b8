/*
 * Checks the numbers and conditions behind the energy popup, the keys header and the gems header
 * without loading their prefabs. Each test creates bare objects, puts the controllers it needs
 * into the static helper, sets their data directly and calls the screen's method. The fixture
 * supplies a store, an SDK and a clock that stands still, and takes all of them out again
 * afterwards, since they are reached through static state that would carry over into other tests.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/economy/EnergyController.h"
#include "game/screens/EnergyPopup.h"
#include "game/screens/GemsHeader.h"
#include "game/screens/KeysHeader.h"
#include "game/levels/LevelController.h"
#include "game/ui/UITestWorld.h"
#include "game/ui/UITextTimer.h"

namespace game {
namespace {

constexpr int kNow = 1'700'000'000;

class HeadersTest : public testing::UITestWorld {
 protected:
  void SetUp() override {
    UITestWorld::SetUp();
    PersistentData::SetStore(&store);
    OrlecSdk::SetSdk(&sdk);
    // The first key levels are held outside the fixture, so they are reset both before and after a
    // test.
    OrlecConfigAccess::ResetFirstKeyLevels();
    // Time never moves during a test, which lets the countdown be compared with an exact number.
    engine::DeviceClock::SetSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kNow)); });
  }
  void TearDown() override {
    // The static pointers are cleared before the base class tears down, while the objects they
    // point to have not yet been released by it.
    StaticHelper::gameController = nullptr;
    StaticHelper::energyController = nullptr;
    StaticHelper::levelController = nullptr;
    engine::DeviceClock::SetSource(nullptr);
    OrlecConfigAccess::ResetFirstKeyLevels();
    OrlecSdk::SetSdk(nullptr);
    PersistentData::SetStore(nullptr);
    UITestWorld::TearDown();
  }
  template <class T>
  T* Add(const char* name) {
    engine::GameObject* object = world->CreateGameObject(name);
    // The canvas group is added first, so it is already on the object when the screen component is
    // created.
    object->AddComponent<engine::CanvasGroup>();
    return object->AddComponent<T>();
  }

  engine::MemoryPreferenceStore store;
  engine::LocalPublisherSdk sdk;
};

TEST_F(HeadersTest, EnergyPopupCountsDownToFullEnergy) {
  sdk.ApplyRemoteConfig({{"energy_enabled", 1}}, 1);
  auto* energy = world->CreateGameObject("Energy")->AddComponent<EnergyController>();
  StaticHelper::energyController = energy;
  energy->data.energyCurrent = 0;
  // The last stamp lies 30 s back and the energy is 0. The expected 3570 s is therefore a full
  // refill of 3600 s less the 30 s that have passed.
  energy->data.lastTimeStamp = kNow - 30;

  auto* popup = Add<EnergyPopup>("EnergyPopup");
  engine::GameObject* timerObject = world->CreateGameObject("Timer", popup->transform());
  timerObject->AddComponent<engine::Text>();
  popup->refillTimeLabel = timerObject->AddComponent<UITextTimer>();
  popup->InitTimer(energy->data, energy->config);
  EXPECT_TRUE(timerObject->activeSelf());
  EXPECT_FLOAT_EQ(popup->refillTimeLabel->time, 3570);

  // A stamp of -1 means that no refill is running, and the timer is hidden instead of showing a
  // time.
  energy->data.lastTimeStamp = -1;
  popup->InitTimer(energy->data, energy->config);
  EXPECT_FALSE(timerObject->activeSelf());
}

TEST_F(HeadersTest, KeysHeaderIsUnlockedFromTheFirstKeyLevel) {
  auto* controller = world->CreateGameObject("Game")->AddComponent<GameController>();
  auto* levels = world->CreateGameObject("Levels")->AddComponent<LevelController>();
  StaticHelper::gameController = controller;
  StaticHelper::levelController = levels;
  struct Case {
    int levelIndex;
    int totalPickedUpKeys;
    int numChestRoomsSeen;
    bool unlocked;
  };
  // Index 4 is one level too early and index 5 is enough by itself. At index 0, a single key
  // picked up or a single chest room seen unlocks the header as well.
  for (const Case& c :
       {Case{4, 0, 0, false}, Case{5, 0, 0, true}, Case{0, 1, 0, true}, Case{0, 0, 1, true}}) {
    levels->data.levelIndex = c.levelIndex;
    controller->data.totalPickedUpKeys = c.totalPickedUpKeys;
    controller->data.numChestRoomsSeen = c.numChestRoomsSeen;
    EXPECT_EQ(KeysHeader::IsUnlocked(), c.unlocked) << "level index " << c.levelIndex;
  }
}

TEST_F(HeadersTest, GemsHeaderCountsUpToTheSavedTotalOnly) {
  auto* controller = world->CreateGameObject("Game")->AddComponent<GameController>();
  StaticHelper::gameController = controller;
  auto* header = Add<GemsHeader>("GemsHeader");
  // The shown amount starts at 10, while the saved total set below is 65. Additions raise only
  // what is shown.
  header->SetValue(10, false);
  controller->data.gems = 65;
  // 49 single gems bring the display from 10 to 59, and six more reach 65. The last gem would make
  // 66, but the display stops at the saved total.
  for (int i = 0; i < 49; ++i) header->AddAmount(1, false);
  EXPECT_EQ(header->visualAmount, 59);
  header->AddAmount(6, false);
  EXPECT_EQ(header->visualAmount, 65);
  header->AddAmount(1, false);
  EXPECT_EQ(header->visualAmount, 65);
}

}  // namespace
}  // namespace game
