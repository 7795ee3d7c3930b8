#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Which can the unlock meter fills toward next, chosen among the cans of the `Random` pages by
// name. The first can a player sees is fixed; later ones are drawn at random, keeping away from
// the starting can and from the recently chosen ones while others remain.
class CanUnlockChoice {
 public:
  // The can offered first: the sixth of the first `Random` page.
  static constexpr int FIRST_CAN_INDEX = 5;

  struct Input {
    int numCansSeen = 0;
    // The first `Random` page's cans, in page order; empty without such a page.
    std::vector<std::string> firstRandomPage;
    // Every can of every `Random` page, in page order then can order.
    std::vector<std::string> randomCans;
    std::string startingCan;
    // Newest first; empty strings are free slots.
    std::vector<std::string> recentCans;
    std::function<bool(const std::string&)> isUnlocked;
    // An index in [0, count); the game's random source when not set.
    std::function<int(int count)> pickIndex;
  };
  struct Result {
    std::string can;
    std::vector<std::string> recentCans;
  };

  // Nothing when there is no can to choose.
  static std::optional<Result> Choose(const Input& input);

  // The recent list keeps all but three of the `Random` cans (at least one entry), so at least
  // three cans stay eligible.
  static int RecentLength(int randomCanCount);
  // `can` first, then the old entries, cut or padded with "" to `length`.
  static std::vector<std::string> PushRecent(const std::string& can,
                                             const std::vector<std::string>& recent, int length);
  // ["a","b",""]: names in quotes, as they are, joined by commas without spaces.
  static std::string FormatRecent(const std::vector<std::string>& recent);
  // Unreadable text logs a warning and reads as an empty list.
  static std::vector<std::string> ParseRecent(const std::string& text);

 private:
  static std::optional<std::string> FirstCan(const Input& input);
  static std::optional<std::string> RandomCan(const Input& input);
};

}  // namespace game
