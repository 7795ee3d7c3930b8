#pragma once
#include <SDL.h>

namespace engine {

// Mouse events come in window points; frames and input work in the renderer's output pixels.
// On a high-density screen the two differ, so every mouse position is scaled by the output's
// pixels per point (x and y apart). Other events pass unchanged.
void MouseEventToPixels(SDL_Event& event, float pixelsPerPointX, float pixelsPerPointY);

}  // namespace engine
