#pragma once
#include <SDL.h>

#include <optional>

#include "engine/input/InputEvent.h"

namespace engine {

// The input service's form of an SDL event; nothing for other events and for the mouse events
// SDL makes up from touches (and touches made up from the mouse). Mouse events come in window
// points while frames and input work in output pixels: on a high-density screen the two
// differ, so mouse positions are scaled by the output's pixels per point (x and y apart).
std::optional<InputEvent> ToInputEvent(const SDL_Event& event, float pixelsPerPointX = 1,
                                       float pixelsPerPointY = 1);

}  // namespace engine
