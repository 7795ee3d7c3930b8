#pragma once
#include <functional>

namespace game {

// The double-gems video. The game does not offer it: it is never available and always fails.
class OrlecAds {
 public:
  static bool IsDoubleGemAvailable();
  static void ShowDoubleGemVideo(const std::function<void()>& onOK,
                                 const std::function<void()>& onFail);
};

}  // namespace game
