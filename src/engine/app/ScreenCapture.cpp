/*
 * Holds at most one capture request until it is taken.
 */
#include "engine/app/ScreenCapture.h"

#include <algorithm>
#include <utility>

namespace engine {

void ScreenCapture::Capture(std::string path, int superSize) {
  request_ = Request{std::move(path), std::max(superSize, 1)};
}

std::optional<ScreenCapture::Request> ScreenCapture::Take() {
  std::optional<Request> taken = std::move(request_);
  // A moved-from optional still holds a value, so without the reset pending() would stay true.
  request_.reset();
  return taken;
}

}  // namespace engine
