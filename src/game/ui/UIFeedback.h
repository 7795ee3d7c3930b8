#pragma once

namespace game {

// The click sound and the button haptic pulse that dialog buttons give.
class UIFeedback {
 public:
  static void Click();
  static void ButtonPulse();
};

}  // namespace game
