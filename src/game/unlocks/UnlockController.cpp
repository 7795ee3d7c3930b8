/*
 * Keeps the owned and worn skins of the ball and can families and writes them to persistent
 * storage. Init prepares the page lists, loads the record into live sets, repairs it and saves it
 * back; later changes go through SetUnlocked and SetSelected, which save and can raise the change
 * event. Lookups by skin first choose the family from the object's class.
 */
#include "game/unlocks/UnlockController.h"

#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JsonRecord.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/PersistentData.h"

namespace game {

SNIP_REGISTER_COMPONENT(UnlockController);

void UnlockController::describe(engine::FieldVisitor& v) {
  v.field("balls", balls);
  v.field("targets", targets);
}

void UnlockController::Init() {
  try {
    balls.Init();
    targets.Init();
  } catch (const std::runtime_error& error) {
    engine::Log::Error(error.what());
    return;
  }
  InitOrlecBalls();
  LoadData();
  // With an empty record and a starting skin ball_cherry, selected becomes ball_cherry and is then
  // added to the owned set. A worn skin missing from the owned set is added too. Without a
  // starting skin an empty selection stays empty.
  auto repair = [](NameSet& unlocked, std::string& selected, const auto& starting) {
    if (selected.empty() && starting) selected = starting->name;
    if (!selected.empty()) unlocked.Add(selected);
  };
  repair(data.ball_unlocked, data.ball_selected, balls.starting);
  repair(data.target_unlocked, data.target_selected, targets.starting);
  SaveData();
}

void UnlockController::InitOrlecBalls() {
  std::vector<UnlockPage*> gemPages = balls.GetPagesByType(UnlockPageType::Gems);
  // Prices go by position among the gem pages: the first two get configured values, and further
  // ones keep their own.
  if (gemPages.size() >= 1) gemPages[0]->values = OrlecConfigAccess::GetCustomizeGems0Prices();
  if (gemPages.size() >= 2) gemPages[1]->values = OrlecConfigAccess::GetCustomizeGems1Prices();
}

void UnlockController::LoadData() {
  const DataSave save = PersistentData::LoadJsonData<DataSave>(KEY_DATA);
  // Starts from empty sets, so loading again replaces the state and does not merge with it. Add
  // then drops repeated names and keeps the first position of each.
  data = Data{};
  for (const std::string& name : save.ball_unlocked) data.ball_unlocked.Add(name);
  data.ball_selected = save.ball_selected;
  for (const std::string& name : save.target_unlocked) data.target_unlocked.Add(name);
  data.target_selected = save.target_selected;
  dataLoaded_ = true;
}

void UnlockController::SaveData() {
  if (!dataLoaded_) return;
  PersistentData::SaveJsonData(ToSave(data), KEY_DATA);
}

void UnlockController::ResetData() {
  data = Data{};
  // Set so that SaveData writes even if no record was loaded before. The blank record must be
  // stored before Init, which would otherwise load the old one again.
  dataLoaded_ = true;
  SaveData();
  Init();
}

void UnlockController::Test() {
  Init();
  engine::Log::Info("save = " + engine::JsonRecord::ToText(ToSave(data)));
}

bool UnlockController::IsUnlocked(const VisualData& item) const {
  return (IsBall(item) ? data.ball_unlocked : data.target_unlocked).Contains(item.name);
}

bool UnlockController::IsSelected(const VisualData& item) const {
  return (IsBall(item) ? data.ball_selected : data.target_selected) == item.name;
}

void UnlockController::SetUnlocked(const VisualData& item, bool emit) {
  NameSet& unlocked = IsBall(item) ? data.ball_unlocked : data.target_unlocked;
  if (!unlocked.Add(item.name)) return;
  // Handlers run before the save here, while SetSelected saves first.
  if (emit) Emit();
  SaveData();
}

void UnlockController::SetSelected(const VisualData& item, bool emit) {
  std::string& selected = IsBall(item) ? data.ball_selected : data.target_selected;
  if (selected != item.name) {
    selected = item.name;
    SaveData();
  }
  if (emit) Emit();
}

void UnlockController::Emit() {
  if (OnDataChanged.HasHandlers()) OnDataChanged();
}

bool UnlockController::IsBall(const VisualData& item) {
  return typeid(item) == typeid(BallVisualData);
}

DataSave UnlockController::ToSave(const Data& live) {
  // The order must follow DataSave's members. Both families have the same types, so swapped
  // arguments would compile and store balls as cans.
  return DataSave{live.ball_unlocked.names(), live.ball_selected, live.target_unlocked.names(),
                  live.target_selected};
}

}  // namespace game
