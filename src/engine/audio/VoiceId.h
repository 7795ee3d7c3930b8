#pragma once
#include <cstdint>

namespace engine {

// Names one voice slot of a mixer. A stale id (its voice destroyed) is ignored by every call.
struct VoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live voice
  constexpr bool operator==(const VoiceId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

}  // namespace engine
