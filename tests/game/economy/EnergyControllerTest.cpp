/*
 * Tests the energy counter that is spent on play and comes back with time, together with the JSON
 * record it saves. The fixture puts its own preference store, SDK, clock and log sink in place,
 * and a test moves time by assigning to now. Configure comes before Create, because the controller
 * loads while it is being created. A second Create on the same store acts as a relaunch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/economy/EnergyController.h"

namespace game {
namespace {

// The starting time in Unix seconds; it shows up as 1700000000 in the saved records.
constexpr int T = 1'700'000'000;
constexpr const char* kKey = EnergyController::KEY_ENERGY_CONTROLLER_DATA;

class EnergyControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PersistentData::SetStore(&store);
    OrlecSdk::SetSdk(&sdk);
    engine::DeviceClock::SetSource(
        [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
    previousSink = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  }
  // The clock source and the sink capture this fixture, and the store and SDK are its members, so
  // all four are unhooked before it is destroyed.
  void TearDown() override {
    engine::Log::SetSink(previousSink);
    engine::DeviceClock::SetSource(nullptr);
    OrlecSdk::SetSdk(nullptr);
    PersistentData::SetStore(nullptr);
  }

  void Configure(const nlohmann::ordered_json& remote) { sdk.ApplyRemoteConfig(remote, 1); }

  // A controller as the scene creates it: loaded at creation.
  EnergyController* Create() {
    return world.CreateGameObject("Energy")->AddComponent<EnergyController>();
  }

  // Counts of the two events while the controller runs `action`.
  struct Raised {
    int gainTimer = 0;
    int changed = 0;
  };
  template <class Action>
  Raised Count(EnergyController* energy, Action action) {
    Raised raised;
    auto a = energy->OnEnergyGainTimer.Add([&] { ++raised.gainTimer; });
    auto b = energy->OnEnergyChanged.Add([&] { ++raised.changed; });
    action();
    // The handlers refer to the local counters, so they must be gone before this function returns.
    energy->OnEnergyGainTimer.Remove(a);
    energy->OnEnergyChanged.Remove(b);
    return raised;
  }

  std::string Saved() const { return store.GetString(kKey, ""); }

  // The store and SDK are declared before the world and so outlive it when the fixture is
  // destroyed.
  engine::MemoryPreferenceStore store;
  engine::LocalPublisherSdk sdk;
  engine::World world;
  engine::Log::Sink previousSink;
  std::vector<std::string> logged;
  long long now = T;
};

TEST_F(EnergyControllerTest, FreshInstallStartsFullAndSavesTheRecord) {
  Configure({{"energy_enabled", 1}, {"energy_max", 50}});
  EnergyController* energy = Create();
  EXPECT_TRUE(energy->loaded);
  EXPECT_EQ(energy->data.energyCurrent, 50);
  // A timestamp of -1 means that no refill is running, since a full counter has nothing to wait
  // for.
  EXPECT_EQ(energy->data.lastTimeStamp, -1);
  EXPECT_EQ(Saved(), R"({"energyCurrent":50,"lastTimeStamp":-1,"energyConsumed":0})");
}

TEST_F(EnergyControllerTest, EmptyStoredTextStartsFullAndStoredRecordIsKept) {
  Configure({{"energy_enabled", 1}});
  store.SetString(kKey, "");
  EXPECT_EQ(Create()->data.energyCurrent, 30);

  // A stored record wins over the maximum: 12 units are kept and not raised to 30, and the
  // consumed mark survives as well.
  store.SetString(kKey, R"({"energyCurrent":12,"lastTimeStamp":-1,"energyConsumed":1})");
  EnergyController* energy = Create();
  EXPECT_EQ(energy->data.energyCurrent, 12);
  EXPECT_EQ(energy->data.energyConsumed, 1);
}

TEST_F(EnergyControllerTest, LoadRaisesChangedOnceAndLogsRecordThenConfig) {
  EnergyController* energy = Create();
  // Create has already loaded once, so its lines are dropped to look at the second load alone.
  logged.clear();
  Raised raised = Count(energy, [&] { energy->LoadData(); });
  EXPECT_EQ(raised.changed, 1);
  ASSERT_EQ(logged.size(), 2u);
  const std::string in(24, ' ');
  const std::string close(20, ' ');
  EXPECT_EQ(logged[0], "[EnergyController.Data] = {\n" + in + "energyCurrent = 30,\n" + in +
                           "lastTimeStamp = -1,\n" + in + "energyConsumed = False\n" + close + "}");
  // Without a Configure call these are the defaults: energy off, at most 30 units, and 30 units
  // refilled per 60 minutes.
  EXPECT_EQ(logged[1], "[EnergyController.Config] = {\n" + in + "energyEnabled = False,\n" + in +
                           "energyVideoEnabled = True,\n" + in + "energyMax = 30,\n" + in +
                           "energyRefillTime = 60,\n" + in + "energyRefillAmount = 30,\n" + in +
                           "energyVideoReward = 5\n" + close + "}");
}

TEST_F(EnergyControllerTest, UnitsComeBackByTimeAndTheTimerStopsWhenFull) {
  Configure({{"energy_enabled", 1}});
  EnergyController* energy = Create();
  // 60 minutes divided by 30 units makes 2 minutes, or 120 s, for one unit.
  ASSERT_EQ(energy->GetMinutesPerSingleEnergy(), 2);

  energy->RemoveEnergy(1);
  EXPECT_EQ(energy->data.energyCurrent, 29);
  EXPECT_EQ(energy->data.lastTimeStamp, T);

  // One second short of a unit. The timestamp must stay where it is, or the 119 s already waited
  // would be lost.
  now = T + 119;
  Raised early = Count(energy, [&] { energy->CalculateEnergyGained(); });
  EXPECT_EQ(energy->data.energyCurrent, 29);
  EXPECT_EQ(energy->data.lastTimeStamp, T);
  EXPECT_EQ(early.gainTimer, 0);
  EXPECT_EQ(early.changed, 0);

  // 240 s are worth two units but only one is missing, so the count stops at 30, the timer goes
  // back to -1 and the rest is dropped.
  now = T + 240;
  Raised full = Count(energy, [&] { energy->CalculateEnergyGained(); });
  EXPECT_EQ(energy->data.energyCurrent, 30);
  EXPECT_EQ(energy->data.lastTimeStamp, -1);
  EXPECT_EQ(full.gainTimer, 1);
  EXPECT_EQ(full.changed, 1);
}

TEST_F(EnergyControllerTest, UnfinishedUnitCarriesOverAndIsSavedWithTheGain) {
  Configure({{"energy_enabled", 1}});
  EnergyController* energy = Create();
  energy->data.energyCurrent = 25;
  energy->data.lastTimeStamp = T;
  // 250 s hold two whole units and 10 s more. The timestamp advances by 240 s and not to the
  // present, so those 10 s count towards the next unit.
  now = T + 250;
  energy->CalculateEnergyGained();
  EXPECT_EQ(energy->data.energyCurrent, 27);
  EXPECT_EQ(energy->data.lastTimeStamp, T + 240);
  // A relaunch at the same moment must not grant the same four minutes again.
  EXPECT_EQ(Saved(), R"({"energyCurrent":27,"lastTimeStamp":1700000240,"energyConsumed":0})");
  EXPECT_EQ(Create()->data.energyCurrent, 27);
}

TEST_F(EnergyControllerTest, ClockSetBackNeitherTakesUnitsNorMovesTheTimestamp) {
  Configure({{"energy_enabled", 1}});
  EnergyController* energy = Create();
  energy->data.energyCurrent = 25;
  energy->data.lastTimeStamp = T;
  // The steps back reach from one second to 30 units' worth and to the epoch itself. Treating the
  // negative elapsed time like a normal one could take units away or pull the timestamp back,
  // which would later grant the same time twice.
  for (long long back : {T - 1LL, T - 119LL, T - 3600LL, 0LL}) {
    now = back;
    Raised raised = Count(energy, [&] { energy->CalculateEnergyGained(); });
    EXPECT_EQ(energy->data.energyCurrent, 25) << back;
    EXPECT_EQ(energy->data.lastTimeStamp, T) << back;
    EXPECT_EQ(raised.gainTimer + raised.changed, 0) << back;
  }
  // The refill resumes once the clock passes the timestamp again.
  now = T + 120;
  energy->CalculateEnergyGained();
  EXPECT_EQ(energy->data.energyCurrent, 26);
  EXPECT_EQ(energy->data.lastTimeStamp, T + 120);
}

TEST_F(EnergyControllerTest, RemovingNothingChangesNothing) {
  Configure({{"energy_enabled", 1}});
  EnergyController* energy = Create();
  const std::string before = Saved();
  // Removing zero units must not start the timer, even though the call is the same as for a real
  // removal.
  Raised raised = Count(energy, [&] { energy->RemoveEnergy(0); });
  EXPECT_EQ(energy->data.energyCurrent, 30);
  EXPECT_EQ(energy->data.lastTimeStamp, -1);
  EXPECT_EQ(raised.changed, 0);
  EXPECT_EQ(Saved(), before);
}

TEST_F(EnergyControllerTest, AddAndRemoveClampAndOnlyRemoveStartsTheTimer) {
  Configure({{"energy_enabled", 1}});
  EnergyController* energy = Create();
  // The counter is already at 30, so the clamped result equals the old value and no change is
  // raised.
  Raised over = Count(energy, [&] { energy->AddEnergy(5); });
  EXPECT_EQ(energy->data.energyCurrent, 30);
  EXPECT_EQ(over.changed, 0);

  // 30 - 100 is clamped to 0, and leaving the full state starts the timer.
  energy->RemoveEnergy(100);
  EXPECT_EQ(energy->data.energyCurrent, 0);
  EXPECT_EQ(energy->data.lastTimeStamp, T);

  now = T + 30;
  // If a further removal restarted the timer, spending energy would keep pushing the next unit
  // away.
  energy->RemoveEnergy(1);
  EXPECT_EQ(energy->data.lastTimeStamp, T) << "a running timer keeps its start";
  energy->AddEnergy(30);
  EXPECT_EQ(energy->data.energyCurrent, 30);
  EXPECT_EQ(energy->data.lastTimeStamp, T) << "adding leaves the timer as it is";
  // A full counter can therefore be saved with a running timestamp; setting it back to -1 is left
  // to CalculateEnergyGained, as the tests above show.
  EXPECT_EQ(Saved(), R"({"energyCurrent":30,"lastTimeStamp":1700000000,"energyConsumed":0})");
}

TEST_F(EnergyControllerTest, DisabledEnergyAlwaysLetsThePlayerPlay) {
  EnergyController* energy = Create();
  // With the feature off, both questions are answered with true even at zero units, so callers
  // need not check the setting first.
  energy->data.energyCurrent = 0;
  EXPECT_FALSE(energy->config.energyEnabled);
  EXPECT_TRUE(energy->IsEnoughEnergyToPlay());
  EXPECT_TRUE(energy->IsEnergyConsumed());
}

TEST_F(EnergyControllerTest, PaidLevelStaysPlayableAtZeroUnits) {
  Configure({{"energy_enabled", 1}});
  EnergyController* energy = Create();
  energy->data.energyCurrent = 0;
  EXPECT_FALSE(energy->IsEnoughEnergyToPlay());
  EXPECT_FALSE(energy->IsEnergyConsumed());
  // The consumed mark alone makes the level playable at zero units, so an attempt already paid for
  // is not blocked by an empty counter. The mark lasts until ResetEnergyConsumed.
  energy->SetEnergyConsumed();
  EXPECT_TRUE(energy->IsEnoughEnergyToPlay());
  EXPECT_TRUE(energy->IsEnergyConsumed());
  energy->ResetEnergyConsumed();
  EXPECT_FALSE(energy->IsEnoughEnergyToPlay());
  EXPECT_EQ(Saved(), R"({"energyCurrent":0,"lastTimeStamp":-1,"energyConsumed":0})");
}

TEST_F(EnergyControllerTest, RefillFasterThanOneUnitPerMinuteNeverRefillsByTime) {
  Configure({{"energy_enabled", 1}, {"energy_refill_time", 10}, {"energy_refill_amount", 20}});
  EnergyController* energy = Create();
  // 10 minutes over 20 units is half a minute, which whole-number division turns into 0. The later
  // calculation must take this as no refill by time and not divide by it.
  EXPECT_EQ(energy->GetMinutesPerSingleEnergy(), 0);
  energy->RemoveEnergy(5);
  now = T + 100'000;
  energy->CalculateEnergyGained();
  EXPECT_EQ(energy->data.energyCurrent, 25);
  energy->AddEnergy(5);
  EXPECT_EQ(energy->data.energyCurrent, 30);
}

TEST_F(EnergyControllerTest, DebugEmptiesWithBackDatedTimerThenRefillsToFull) {
  Configure({{"energy_enabled", 1}});
  EnergyController* energy = Create();
  logged.clear();
  // Three refill amounts are 90 units, more than the 30 there are, so the counter lands on 0. The
  // timestamp goes back by 60 * 60 * 2 = 7200 s.
  energy->Test0();
  EXPECT_EQ(energy->data.energyCurrent, 0);
  EXPECT_EQ(energy->data.lastTimeStamp, T - 7200);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(),
            "Test 0. Removing 3xRefilAmount, setting timestamp to timestamp - refillTime * 60 * 2");
  EXPECT_EQ(logged.back().rfind("[EnergyController.Data] = {", 0), 0u);
  // 7200 s at 120 s per unit are worth 60 units, twice the maximum, so one calculation fills the
  // counter and stops the timer.
  energy->CalculateEnergyGained();
  EXPECT_EQ(energy->data.energyCurrent, 30);
  EXPECT_EQ(energy->data.lastTimeStamp, -1);
}

TEST_F(EnergyControllerTest, DebugEmptyAndHalfRefill) {
  Configure({{"energy_enabled", 1}, {"energy_max", 25}});
  EnergyController* energy = Create();
  logged.clear();
  energy->Test1();
  EXPECT_EQ(energy->data.energyCurrent, 0);
  EXPECT_EQ(energy->data.lastTimeStamp, T);
  energy->Test2();
  // Half of 25 in whole numbers is 12.
  EXPECT_EQ(energy->data.energyCurrent, 12);
  // Each of the two calls logs its title and one more line, which puts the titles at 0 and 2.
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[0], "Test1. Removing all energy");
  EXPECT_EQ(logged[2], "Test2. Adding half of max energy.");
}

}  // namespace
}  // namespace game
