#pragma once
#include <string>

namespace game {

// Saved counters are read within the range the game can count in, so an edited or damaged file
// cannot overflow the arithmetic on them. Large enough that no real play reaches the bounds.
class SavedRange {
 public:
  static constexpr int kMaxCount = 1000000;
  static constexpr int kMaxGems = 1000000000;

  // A value outside low..high is warned about and replaced by the nearest bound.
  static void Clamp(const std::string& key, const char* field, int& value, int low, int high);
  static void Clamp(const std::string& key, const char* field, float& value, float low, float high);
};

}  // namespace game
