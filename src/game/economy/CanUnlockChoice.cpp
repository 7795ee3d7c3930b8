/*
 * Picks a can from the input alone and returns it with the updated recent list, which the caller
 * has to keep for the next choice. FirstCan is tried first; when it returns nothing, because cans
 * were seen before, the page is too short or that can is unlocked, RandomCan draws instead.
 */
#include "game/economy/CanUnlockChoice.h"

#include <algorithm>

#include "game/services/DataUtils.h"
#include "engine/math/GameRandom.h"

namespace game {
namespace {

// Removes the first can of that name, unless it is the last one left.
void RemoveWhileOthersRemain(std::vector<std::string>& cans, const std::string& name) {
  if (cans.size() <= 1) return;
  auto found = std::find(cans.begin(), cans.end(), name);
  if (found != cans.end()) cans.erase(found);
}

}  // namespace

std::optional<CanUnlockChoice::Result> CanUnlockChoice::Choose(const Input& input) {
  std::optional<std::string> can = FirstCan(input);
  if (!can) can = RandomCan(input);
  if (!can) return std::nullopt;
  const int length = RecentLength(static_cast<int>(input.randomCans.size()));
  return Result{*can, PushRecent(*can, input.recentCans, length)};
}

std::optional<std::string> CanUnlockChoice::FirstCan(const Input& input) {
  if (input.numCansSeen != 0) return std::nullopt;
  if (static_cast<int>(input.firstRandomPage.size()) <= FIRST_CAN_INDEX) return std::nullopt;
  const std::string& can = input.firstRandomPage[FIRST_CAN_INDEX];
  if (input.isUnlocked && input.isUnlocked(can)) return std::nullopt;
  return can;
}

std::optional<std::string> CanUnlockChoice::RandomCan(const Input& input) {
  std::vector<std::string> cans = input.randomCans;
  if (cans.empty()) return std::nullopt;
  RemoveWhileOthersRemain(cans, input.startingCan);
  // Newest entries are removed first, so the oldest choices are the ones that survive a short
  // list: with A, B, C, starting can A and recent C, B, the draw is left with B.
  for (const std::string& recent : input.recentCans) RemoveWhileOthersRemain(cans, recent);
  const int count = static_cast<int>(cans.size());
  const int index = input.pickIndex ? input.pickIndex(count) : GameRandom::Range(0, count);
  // The list holds at least one can here, so the clamp turns even an out-of-range pickIndex result
  // into a valid index.
  return cans[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}

// Ten cans give a list of 7; four or fewer give 1.
int CanUnlockChoice::RecentLength(int randomCanCount) {
  return randomCanCount > 3 ? randomCanCount - 3 : 1;
}

std::vector<std::string> CanUnlockChoice::PushRecent(const std::string& can,
                                                     const std::vector<std::string>& recent,
                                                     int length) {
  std::vector<std::string> out{can};
  // The new can already fills one slot, so length - 1 more follow: length 3 with recent [x] gives
  // [can, x, ""].
  for (int i = 0; i + 1 < length; ++i)
    out.push_back(i < static_cast<int>(recent.size()) ? recent[static_cast<size_t>(i)] : "");
  return out;
}

std::string CanUnlockChoice::FormatRecent(const std::vector<std::string>& recent) {
  std::string text = "[";
  for (size_t i = 0; i < recent.size(); ++i) {
    if (i > 0) text += ",";
    text += "\"" + recent[i] + "\"";
  }
  return text + "]";
}

std::vector<std::string> CanUnlockChoice::ParseRecent(const std::string& text) {
  return DataUtils::JsonWrap<std::string>::FromJson(text);
}

}  // namespace game
