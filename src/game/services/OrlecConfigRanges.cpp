/*
 * Checks a configuration against tables that pair a key with a pointer to its field, so covering
 * another field usually takes one more row. Problems goes through counts, delays, minimum and
 * maximum pairs and then chances, and collects a sentence for each failure without changing the
 * record. A field can stand in two tables: chest_delay_min is tested both for its sign and against
 * its maximum, and may be reported twice.
 */
#include "game/services/OrlecConfigRanges.h"

#include <sstream>

namespace game {
namespace {

using Config = OrlecGameConfig;

template <class T>
struct Value {
  const char* key;
  // Points to a member of the record type, not into one object, so the same constant tables serve
  // whichever record is passed in.
  T Config::*field;
};

template <class T>
struct Pair {
  // Both ends share one type because CheckOrdered compares them directly.
  Value<T> min, max;
};

// Values OrlecConfigAccess clamps are left to it; these are used as they stand.
const Value<int> kCounts[] = {
    {"no_tutorial_after_level", &Config::no_tutorial_after_level},
    {"show_skip_fail_count", &Config::show_skip_fail_count},
    {"no_interstitials_before_level", &Config::no_interstitials_before_level},
    {"chest_first_after_level", &Config::chest_first_after_level},
    {"chest_delay_min", &Config::chest_delay_min},
    {"gameplay_key_cooldown_min", &Config::gameplay_key_cooldown_min},
    {"chest_ns_gems_min", &Config::chest_ns_gems_min},
    {"chest_ns_gems_rare_multiplier", &Config::chest_ns_gems_rare_multiplier},
};
const Value<float> kDelays[] = {
    {"tutorial_delay", &Config::tutorial_delay},
    {"chest_no_thanks_delay", &Config::chest_no_thanks_delay},
    {"chest_room_no_thanks_delay", &Config::chest_room_no_thanks_delay},
};
// The maximums are not in kCounts. A negative one is reported here when its minimum is 0 or more;
// for -3 and -1 only the negative minimum is reported.
const Pair<int> kIntRanges[] = {
    {{"chest_delay_min", &Config::chest_delay_min}, {"chest_delay_max", &Config::chest_delay_max}},
    {{"gameplay_key_cooldown_min", &Config::gameplay_key_cooldown_min},
     {"gameplay_key_cooldown_max", &Config::gameplay_key_cooldown_max}},
    {{"chest_ns_gems_min", &Config::chest_ns_gems_min},
     {"chest_ns_gems_max", &Config::chest_ns_gems_max}},
};
// OrlecConfigAccess bounds these two ends but does not put them in order, so the pair is still
// compared here, on the raw values.
const Pair<float> kFloatRanges[] = {
    {{"can_unlock_progress_min", &Config::can_unlock_progress_min},
     {"can_unlock_progress_max", &Config::can_unlock_progress_max}},
};
const Value<float> kChances[] = {
    {"chest_room_lucky_chance", &Config::chest_room_lucky_chance},
    {"chest_ns_rare_base_chance", &Config::chest_ns_rare_base_chance},
    {"chest_ns_rare_base_chance_first", &Config::chest_ns_rare_base_chance_first},
    {"chest_ns_rare_increase", &Config::chest_ns_rare_increase},
    {"chest_ns_rare_gems_chance", &Config::chest_ns_rare_gems_chance},
};

template <class T>
std::string Named(const Value<T>& value, const Config& config) {
  std::ostringstream text;
  // The key is followed by the value as configured, as in "chest_delay_min 9", which the callers
  // complete into a sentence.
  text << value.key << " " << config.*value.field;
  return text.str();
}

template <class T>
void CheckNotNegative(const Value<T>& value, const Config& config,
                      std::vector<std::string>& problems) {
  if (config.*value.field < 0) problems.push_back(Named(value, config) + " is below 0.");
}

template <class T>
void CheckOrdered(const Pair<T>& pair, const Config& config, std::vector<std::string>& problems) {
  // Equal ends pass, giving a range of one value. A minimum of 9 with a maximum of 8 gives
  // "chest_delay_min 9 is above chest_delay_max 8."
  if (config.*pair.min.field > config.*pair.max.field)
    problems.push_back(Named(pair.min, config) + " is above " + Named(pair.max, config) + ".");
}

}  // namespace

std::vector<std::string> OrlecConfigRanges::Problems(const OrlecGameConfig& config) {
  std::vector<std::string> problems;
  for (const auto& count : kCounts) CheckNotNegative(count, config, problems);
  for (const auto& delay : kDelays) CheckNotNegative(delay, config, problems);
  for (const auto& range : kIntRanges) CheckOrdered(range, config, problems);
  for (const auto& range : kFloatRanges) CheckOrdered(range, config, problems);
  for (const auto& chance : kChances) {
    const float value = config.*chance.field;
    // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
    // Exactly 0 and exactly 1 pass.
    if (!(value >= 0.f && value <= 1.f))
      problems.push_back(Named(chance, config) + " is not a chance from 0 to 1.");
  }
  return problems;
}

}  // namespace game
