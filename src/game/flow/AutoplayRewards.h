#pragma once
#include <optional>
#include <string>

namespace game {

class UIDirector;

// What the bot taps on the reward screens that can follow a win: the chest panel and the lucky
// box (opened when a video is ready, else declined), the chest room (chests in a fixed order,
// more keys while a video is ready, then out), the new-ball popup (OK) and, with three keys, the
// level-complete screen's chest room button.
class AutoplayRewards {
 public:
  // The name of the object to tap now; an empty name while the screen up is not ready for a
  // tap; nothing when none of these screens is up (or, on the level-complete screen, when the
  // chest room is not offered).
  static std::optional<std::string> NextTap(const UIDirector& director);
};

}  // namespace game
