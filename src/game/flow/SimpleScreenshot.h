#pragma once
#include <chrono>
#include <string>

#include "engine/scene/Component.h"

namespace game {

// A development key that saves a picture of the screen into the data folder's "screenshots"
// folder, named by the local date and time.
class SimpleScreenshot : public engine::Component {
 public:
  std::string key = "Z";
  int superSize = 1;

  void describe(engine::FieldVisitor& v) override;
  void Update() override;

  // "Screenshot_" and day-month-year-hour-minute-second (12-hour clock) of the local time.
  static std::string FileName(std::chrono::system_clock::time_point when);
  // The path of a new picture in `folder`, never one that is already there.
  static std::string FreePath(const std::string& folder, const std::string& fileName);
  void Take();
};

}  // namespace game
