#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

// The stock of plays: one unit per level started, units coming back over real time on the
// device clock. Off unless the remote configuration switches it on; while off every check
// passes and nothing is taken.
class EnergyController : public engine::Component {
 public:
  static constexpr const char* KEY_ENERGY_CONTROLLER_DATA = "KEY_ENERGY_CONTROLLER_DATA";

  // Tuning copied from the remote configuration at load.
  struct Config {
    bool energyEnabled = true;
    bool energyVideoEnabled = true;
    int energyMax = 30;
    int energyRefillTime = 15;  // minutes for energyRefillAmount units
    int energyRefillAmount = 5;
    int energyVideoReward = 5;

    std::string ToString() const;
  };

  // The saved record.
  struct Data {
    int energyCurrent = 30;
    int lastTimeStamp = -1;  // Unix seconds the next unit counts from; -1 while full
    int energyConsumed = 0;  // 1 once the current level's unit is paid

    void describe(engine::FieldVisitor& v);
    std::string ToString() const;
    // Brings values read from a damaged or edited save back into their range, with a warning.
    void KeepInRange();
  };

  Config config;
  Data data;
  bool loaded = false;

  // Raised when time has earned at least one unit.
  engine::Event<> OnEnergyGainTimer;
  // Raised when energyCurrent changed, and once at every load.
  engine::Event<> OnEnergyChanged;

  void Awake() override;

  void LoadData();
  void SaveData();
  void CalculateEnergyGained();
  void AddEnergy(int amount);
  void RemoveEnergy(int amount);
  void SetEnergyConsumed();
  void ResetEnergyConsumed();

  bool IsEnergyConsumed() const;
  bool IsEnoughEnergyToPlay() const;
  int GetMinutesPerSingleEnergy() const;
  const Data& GetData() const { return data; }
  const Config& GetConfig() const { return config; }

  // Debug tools: empty the stock with a back-dated timer, empty it, add half of the maximum.
  void Test0();
  void Test1();
  void Test2();

 private:
  void EnsureLoaded();
  // Sets energyCurrent to `value` clamped to [0, energyMax]; raises OnEnergyChanged on change.
  void SetCurrentClamped(long long value);
};

}  // namespace game
