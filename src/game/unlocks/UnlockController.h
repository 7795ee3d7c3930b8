#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/DataSave.h"
#include "game/unlocks/NameSet.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/UnlockListBalls.h"
#include "game/unlocks/UnlockListTargets.h"

namespace game {

// Which ball and can skins the player owns and wears, saved at every change. The start-up
// component calls Init before anything asks for a skin.
class UnlockController : public engine::Component {
 public:
  static constexpr const char* KEY_DATA = "KEY_UNLOCKSYSTEM_DATA_SAVED";

  struct Data {
    NameSet ball_unlocked;
    std::string ball_selected;
    NameSet target_unlocked;
    std::string target_selected;
  };

  UnlockListBalls balls;
  UnlockListTargets targets;
  engine::Event<> OnDataChanged;
  Data data;

  void describe(engine::FieldVisitor& v) override;

  // Builds both lookups, installs the gem prices, then loads, repairs and saves the state. A
  // list with a duplicate skin is logged and ends the initialization there.
  void Init();
  void InitOrlecBalls();
  void LoadData();
  void SaveData();
  // Forgets every owned and worn skin, then starts over as on a first launch.
  void ResetData();
  // Init, then logs the saved record.
  void Test();

  // A skin's family is decided by its class: exactly BallVisualData is a ball, all else a can.
  bool IsUnlocked(const VisualData& item) const;
  bool IsSelected(const VisualData& item) const;
  // Adds the skin to its family's owned set; an owned skin changes nothing and raises nothing.
  void SetUnlocked(const VisualData& item, bool emit);
  // Wears the skin without checking ownership; `emit` raises the event even when it was worn.
  void SetSelected(const VisualData& item, bool emit);
  // The worn skin of family T; nullptr when its name is on no page.
  template <class T>
  std::shared_ptr<T> GetSelected() const {
    if constexpr (std::is_same_v<T, BallVisualData>)
      return balls.GetByName(data.ball_selected);
    else
      return std::dynamic_pointer_cast<T>(targets.GetByName(data.target_selected));
  }
  void Emit();

 private:
  static bool IsBall(const VisualData& item);
  static DataSave ToSave(const Data& live);
  // Nothing is saved before the record was read, so a failed start cannot overwrite it.
  bool dataLoaded_ = false;
};

}  // namespace game
