#pragma once
#include <SDL.h>

namespace engine {

// Which window events a full-screen video takes from the game: every event while it plays, and
// the rest of a press that began on it (moves and the release), so the tap that closes the
// video reaches nothing under it.
class VideoInputGate {
 public:
  // True when `event` is the video's; `videoPlaying` is its state before the event is handled.
  bool Takes(const SDL_Event& event, bool videoPlaying);

 private:
  bool pressHeld_ = false;
};

}  // namespace engine
