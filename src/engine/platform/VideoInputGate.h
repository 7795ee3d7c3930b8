#pragma once
#include "engine/input/InputEvent.h"

namespace engine {

class VideoAdPlayer;

// Which input events a full-screen video takes from the game: every event while it plays, and
// the rest of a press that began on it (moves and the release), so the tap that closes the
// video reaches nothing under it.
class VideoInputGate {
 public:
  // True when `event` is the video's; `videoPlaying` is its state before the event is handled.
  bool Takes(const InputEvent& event, bool videoPlaying);
  // Takes(event) for `player`, closing its video on a press of the close button of a
  // `width` x `height` screen.
  bool Handle(const InputEvent& event, VideoAdPlayer& player, int width, int height);

 private:
  bool pressHeld_ = false;
};

}  // namespace engine
