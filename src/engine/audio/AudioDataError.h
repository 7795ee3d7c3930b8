#pragma once
#include <stdexcept>

namespace engine {

// Bad audio data; the message names the file and the field.
struct AudioDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
