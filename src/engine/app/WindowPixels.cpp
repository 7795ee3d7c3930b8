/*
 * Rewrites an SDL mouse event in place, from window points to output pixels. An event must pass
 * through once only: at 2 pixels per point an x of 10 becomes 20, and a second pass would make it
 * 40.
 */
#include "engine/app/WindowPixels.h"

#include <cmath>

namespace engine {
namespace {

Sint32 Scale(Sint32 value, float factor) {
  return static_cast<Sint32>(std::lround(static_cast<float>(value) * factor));
}

}  // namespace

void MouseEventToPixels(SDL_Event& event, float pixelsPerPointX, float pixelsPerPointY) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      event.motion.x = Scale(event.motion.x, pixelsPerPointX);
      event.motion.y = Scale(event.motion.y, pixelsPerPointY);
      // Steps are scaled with the same factors as positions, so that both stay in one unit.
      event.motion.xrel = Scale(event.motion.xrel, pixelsPerPointX);
      event.motion.yrel = Scale(event.motion.yrel, pixelsPerPointY);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.button.x = Scale(event.button.x, pixelsPerPointX);
      event.button.y = Scale(event.button.y, pixelsPerPointY);
      return;
    default:
      return;
  }
}

}  // namespace engine
