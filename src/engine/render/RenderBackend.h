#pragma once
#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

// Puts draw lists on the display's SDL renderer. A pass is one group of cameras drawn together
// (the world before the interface, the interface, pieces after it, full-screen overlays). A
// backend may hold a frame's passes back until Flush, which every frame ends with and which must
// come before anything draws on the SDL renderer directly.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // `opaque`: the pass covers the frame (starting from black); otherwise it is laid over what
  // the renderer already holds.
  virtual void BeginPass(bool opaque) = 0;
  virtual void Clear(Color color) = 0;
  virtual void Draw(const DrawList& list) = 0;
  virtual void EndPass() = 0;
  virtual void Flush() = 0;
};

}  // namespace engine
