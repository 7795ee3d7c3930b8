#include "engine/platform/VideoInputGate.h"

namespace engine {

bool VideoInputGate::Takes(const SDL_Event& event, bool videoPlaying) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      if (videoPlaying) pressHeld_ = true;
      return pressHeld_ || videoPlaying;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
      if (pressHeld_) {
        pressHeld_ = false;
        return true;
      }
      return videoPlaying;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
      return pressHeld_ || videoPlaying;
    default:
      return videoPlaying;
  }
}

}  // namespace engine
