/*
 * Decides whether an input event belongs to the video or to the game, and closes the video when
 * its button is pressed. One flag remembers a press that began on the video, so its moves and
 * release stay with the video after it has gone.
 */
#include "engine/platform/VideoInputGate.h"

#include "engine/platform/VideoAdPlayer.h"

namespace engine {

bool VideoInputGate::Takes(const InputEvent& event, bool videoPlaying) {
  switch (event.type) {
    case InputEvent::Type::MouseDown:
    case InputEvent::Type::TouchDown:
      if (videoPlaying) pressHeld_ = true;
      return pressHeld_ || videoPlaying;
    case InputEvent::Type::MouseUp:
    case InputEvent::Type::TouchUp:
      if (pressHeld_) {
        pressHeld_ = false;
        return true;
      }
      return videoPlaying;
    case InputEvent::Type::MouseMove:
    case InputEvent::Type::TouchMove:
      return pressHeld_ || videoPlaying;
    default:
      return videoPlaying;
  }
}

bool VideoInputGate::Handle(const InputEvent& event, VideoAdPlayer& player, int width, int height) {
  // Asked before Close, while the player still counts as playing. A press on the button thus sets
  // pressHeld_, and the release that follows is taken although no video plays.
  const bool taken = Takes(event, player.playing());
  if (!player.playing()) return taken;
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  bool onClose = false;
  // Mouse positions are already in pixels, while touch positions are fractions of the screen and
  // need scaling.
  if (event.type == InputEvent::Type::MouseDown)
    onClose = VideoAdPlayer::CloseButtonContains(static_cast<float>(event.x),
                                                 static_cast<float>(event.y), width, height);
  else if (event.type == InputEvent::Type::TouchDown)
    onClose = VideoAdPlayer::CloseButtonContains(event.touchX * w, event.touchY * h, width, height);
  if (onClose) player.Close();
  return taken;
}

}  // namespace engine
