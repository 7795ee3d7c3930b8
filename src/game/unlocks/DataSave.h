#pragma once
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace game {

// The saved form of the unlock state: owned skin names in the order they were unlocked and the
// worn skin of each family. The member order is the saved order.
struct DataSave {
  std::vector<std::string> ball_unlocked;
  std::string ball_selected;
  std::vector<std::string> target_unlocked;
  std::string target_selected;

  void describe(engine::FieldVisitor& v) {
    v.field("ball_unlocked", ball_unlocked);
    v.field("ball_selected", ball_selected);
    v.field("target_unlocked", target_unlocked);
    v.field("target_selected", target_selected);
  }
};

}  // namespace game
