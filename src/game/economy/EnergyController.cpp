/*
 * Keeps the energy count, the refill timestamp and the consumed flag in one saved record, with
 * limits and rates copied from the configuration. AddEnergy, RemoveEnergy and the setters of the
 * consumed flag load the record if needed, change it and save it straight away. The const checks
 * read only what is in memory, so a load has to come before them. CalculateEnergyGained turns the
 * time since the timestamp into units, and runs as part of each load.
 */
#include "game/economy/EnergyController.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "game/services/DataUtils.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/PersistentData.h"
#include "game/services/SavedRange.h"

namespace game {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// "[Title] = {", one "name = value" line per field, the closing brace.
std::string RecordText(const std::string& title,
                       const std::vector<std::pair<std::string, std::string>>& fields) {
  std::ostringstream text;
  text << "[" << title << "] = {\n";
  for (size_t i = 0; i < fields.size(); ++i) {
    text << std::string(24, ' ') << fields[i].first << " = " << fields[i].second;
    text << (i + 1 < fields.size() ? ",\n" : "\n");
  }
  text << std::string(20, ' ') << "}";
  return text.str();
}

}  // namespace

std::string EnergyController::Config::ToString() const {
  return RecordText("EnergyController.Config",
                    {{"energyEnabled", BoolText(energyEnabled)},
                     {"energyVideoEnabled", BoolText(energyVideoEnabled)},
                     {"energyMax", std::to_string(energyMax)},
                     {"energyRefillTime", std::to_string(energyRefillTime)},
                     {"energyRefillAmount", std::to_string(energyRefillAmount)},
                     {"energyVideoReward", std::to_string(energyVideoReward)}});
}

void EnergyController::Data::describe(engine::FieldVisitor& v) {
  v.field("energyCurrent", energyCurrent);
  v.field("lastTimeStamp", lastTimeStamp);
  v.field("energyConsumed", energyConsumed);
}

// The count is held to a fixed limit here, not to energyMax, which SetCurrentClamped applies. A
// timestamp of -1 passes because it marks a timer that is not running.
void EnergyController::Data::KeepInRange() {
  SavedRange::Clamp(KEY_ENERGY_CONTROLLER_DATA, "energyCurrent", energyCurrent, 0,
                    SavedRange::kMaxCount);
  SavedRange::Clamp(KEY_ENERGY_CONTROLLER_DATA, "lastTimeStamp", lastTimeStamp, -1,
                    std::numeric_limits<int>::max());
  SavedRange::Clamp(KEY_ENERGY_CONTROLLER_DATA, "energyConsumed", energyConsumed, 0, 1);
}

std::string EnergyController::Data::ToString() const {
  return RecordText("EnergyController.Data", {{"energyCurrent", std::to_string(energyCurrent)},
                                              {"lastTimeStamp", std::to_string(lastTimeStamp)},
                                              {"energyConsumed", BoolText(energyConsumed == 1)}});
}

void EnergyController::Awake() { EnsureLoaded(); }

void EnergyController::LoadData() {
  // Set before the work starts: CalculateEnergyGained and SaveData below call EnsureLoaded, which
  // would otherwise enter LoadData again without end.
  loaded = true;
  config.energyEnabled = OrlecConfigAccess::IsEnergyEnabled();
  config.energyVideoEnabled = OrlecConfigAccess::IsEnergyVideoEnabled();
  config.energyMax = OrlecConfigAccess::GetEnergyMax();
  config.energyRefillTime = OrlecConfigAccess::GetEnergyRefillTime();
  config.energyRefillAmount = OrlecConfigAccess::GetEnergyRefillAmount();
  config.energyVideoReward = OrlecConfigAccess::GetEnergyVideoReward();

  // With no record yet, the stock starts at the configured maximum instead of the struct's
  // default, and no timer runs.
  if (PersistentData::Store().GetString(KEY_ENERGY_CONTROLLER_DATA, "").empty()) {
    data = Data{};
    data.energyCurrent = config.energyMax;
  } else {
    data = PersistentData::LoadJsonData<Data>(KEY_ENERGY_CONTROLLER_DATA);
    data.KeepInRange();
  }
  // Announces the stored count first; if the elapsed time then adds units, SetCurrentClamped
  // raises the event a second time.
  OnEnergyChanged();
  CalculateEnergyGained();
  SaveData();
  engine::Log::Info(data.ToString());
  engine::Log::Info(config.ToString());
}

void EnergyController::SaveData() {
  EnsureLoaded();
  PersistentData::SaveJsonData(data, KEY_ENERGY_CONTROLLER_DATA);
}

// With 15 minutes for 5 units, one unit takes 180 seconds. At 10 of 30 units and 400 seconds
// elapsed, 2 units are gained, the count becomes 12 and the timestamp moves on by 360 seconds, so
// 40 seconds already count toward the next unit.
void EnergyController::CalculateEnergyGained() {
  EnsureLoaded();
  if (data.energyCurrent == config.energyMax || data.lastTimeStamp < 0) return;
  const long long secondsPerUnit = static_cast<long long>(GetMinutesPerSingleEnergy()) * 60;
  // A clock set back before the timestamp earns nothing and takes nothing: the refill resumes
  // once the clock has passed the timestamp again.
  const long long elapsed =
      std::max(0LL, static_cast<long long>(DataUtils::GetTimestamp()) - data.lastTimeStamp);
  // Zero seconds per unit means that no refill is configured, so the division is skipped and
  // nothing is gained.
  const long long gained = secondsPerUnit == 0 ? 0 : elapsed / secondsPerUnit;
  // Raised before the count is updated, so listeners still read the old energyCurrent at this
  // point.
  if (gained > 0) OnEnergyGainTimer();
  SetCurrentClamped(static_cast<long long>(data.energyCurrent) + gained);
  // The unfinished part of the current unit carries over.
  if (data.energyCurrent < config.energyMax)
    data.lastTimeStamp = static_cast<int>(data.lastTimeStamp + secondsPerUnit * gained);
  else
    data.lastTimeStamp = -1;
  // Saved together, so a relaunch never grants the same minutes twice.
  SaveData();
}

void EnergyController::AddEnergy(int amount) {
  EnsureLoaded();
  SetCurrentClamped(static_cast<long long>(data.energyCurrent) + amount);
  SaveData();
}

void EnergyController::RemoveEnergy(int amount) {
  // Returns early so that taking nothing cannot start the refill timer below.
  if (amount == 0) return;
  EnsureLoaded();
  SetCurrentClamped(static_cast<long long>(data.energyCurrent) - amount);
  // The timer starts with the first unit taken. One that is already running keeps its start, so
  // taking more units does not delay the next refill.
  if (data.lastTimeStamp < 0) data.lastTimeStamp = DataUtils::GetTimestamp();
  SaveData();
}

void EnergyController::SetEnergyConsumed() {
  EnsureLoaded();
  data.energyConsumed = 1;
  SaveData();
}

void EnergyController::ResetEnergyConsumed() {
  EnsureLoaded();
  data.energyConsumed = 0;
  SaveData();
}

bool EnergyController::IsEnergyConsumed() const {
  return !config.energyEnabled || data.energyConsumed == 1;
}

// A level already paid for stays playable on an empty stock: energyCurrent 0 with energyConsumed 1
// gives true.
bool EnergyController::IsEnoughEnergyToPlay() const {
  return !config.energyEnabled || data.energyCurrent > 0 || data.energyConsumed == 1;
}

// Whole minutes only: 15 minutes for 5 units give 3, and for 4 units also 3.
int EnergyController::GetMinutesPerSingleEnergy() const {
  if (config.energyRefillAmount == 0) return 0;
  return config.energyRefillTime / config.energyRefillAmount;
}

void EnergyController::Test0() {
  engine::Log::Info(
      "Test 0. Removing 3xRefilAmount, setting timestamp to timestamp - refillTime * 60 * 2");
  RemoveEnergy(3 * config.energyRefillAmount);
  // Has to follow RemoveEnergy, which may set the timestamp to now. The factor 120 is two refill
  // periods in seconds, so 15 minutes become 1800 seconds and the next calculation finds 10 units
  // at 5 per period.
  data.lastTimeStamp = DataUtils::GetTimestamp() - config.energyRefillTime * 120;
  SaveData();
  engine::Log::Info(data.ToString());
}

void EnergyController::Test1() {
  engine::Log::Info("Test1. Removing all energy");
  RemoveEnergy(data.energyCurrent);
  engine::Log::Info(data.ToString());
}

void EnergyController::Test2() {
  engine::Log::Info("Test2. Adding half of max energy.");
  AddEnergy(config.energyMax / 2);
  engine::Log::Info(data.ToString());
}

void EnergyController::EnsureLoaded() {
  if (!loaded) LoadData();
}

// Takes a 64-bit value so that a caller's sum is clamped rather than overflowing int first.
// energyMax must not be negative, since std::clamp needs ordered bounds. Listeners run after the
// new count is stored but before the caller saves it.
void EnergyController::SetCurrentClamped(long long value) {
  const int old = data.energyCurrent;
  data.energyCurrent = static_cast<int>(std::clamp<long long>(value, 0, config.energyMax));
  if (data.energyCurrent != old) OnEnergyChanged();
}

SNIP_REGISTER_COMPONENT(EnergyController);

}  // namespace game
