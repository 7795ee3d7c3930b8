/*
 * Turns one SDL event into the engine's InputEvent, or into nothing when it is of no use to the
 * input. The event's type decides which fields are filled; the others keep their defaults. Mouse
 * positions go through Scale, while touch positions stay as SDL gives them, as fractions of the
 * window.
 */
#include "engine/app/SdlInput.h"

#include <cmath>

namespace engine {
namespace {

int Scale(Sint32 value, float factor) {
  return static_cast<int>(std::lround(static_cast<float>(value) * factor));
}

}  // namespace

std::optional<InputEvent> ToInputEvent(const SDL_Event& event, float pixelsPerPointX,
                                       float pixelsPerPointY) {
  InputEvent out;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // The finger events already report this touch; letting its mouse copy through as well would
      // apply one tap twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.type = InputEvent::Type::MouseMove;
      out.x = Scale(event.motion.x, pixelsPerPointX);
      out.y = Scale(event.motion.y, pixelsPerPointY);
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                   : InputEvent::Type::MouseUp;
      out.x = Scale(event.button.x, pixelsPerPointX);
      out.y = Scale(event.button.y, pixelsPerPointY);
      // Presses of the other buttons are passed on too; this flag alone tells them apart from the
      // left one.
      out.leftButton = event.button.button == SDL_BUTTON_LEFT;
      return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      out.type = event.type == SDL_FINGERDOWN     ? InputEvent::Type::TouchDown
                 : event.type == SDL_FINGERMOTION ? InputEvent::Type::TouchMove
                                                  : InputEvent::Type::TouchUp;
      out.touchDevice = event.tfinger.touchId;
      out.finger = event.tfinger.fingerId;
      out.touchX = event.tfinger.x;
      out.touchY = event.tfinger.y;
      return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      out.key = event.key.keysym.sym;
      out.repeat = event.key.repeat != 0;
      return out;
    default:
      return std::nullopt;
  }
}

}  // namespace engine
