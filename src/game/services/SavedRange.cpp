/*
 * Brings a saved number back into its allowed range and logs a warning with the old value, the
 * bounds and the value used.
 */
#include "game/services/SavedRange.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace game {
namespace {

template <class T>
void Report(const std::string& key, const char* field, T value, T low, T high, T used) {
  std::ostringstream line;
  line << "Saved record " << key << ": " << field << " " << value << " is outside " << low << ".."
       << high << "; " << used << " is used.";
  engine::Log::Warning(line.str());
}

}  // namespace

void SavedRange::Clamp(const std::string& key, const char* field, int& value, int low, int high) {
  if (value >= low && value <= high) return;
  const int used = std::clamp(value, low, high);
  Report(key, field, value, low, high, used);
  value = used;
}

void SavedRange::Clamp(const std::string& key, const char* field, float& value, float low,
                       float high) {
  if (value >= low && value <= high) return;
  // NaN fails both comparisons above and std::clamp cannot order it, so it becomes the low bound.
  // In 0..5, 7 becomes 5 and NaN becomes 0.
  const float used = std::isnan(value) ? low : std::clamp(value, low, high);
  Report(key, field, value, low, high, used);
  value = used;
}

}  // namespace game
