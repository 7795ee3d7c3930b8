#pragma once

namespace engine {

// A rectangle of whole pixels, y down from the top left. As a clip, a negative width means the
// whole target.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = -1;
  int h = -1;
};

}  // namespace engine
