#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Replaces every byte that does not start or continue a valid UTF-8 sequence (overlong forms,
// surrogates and code points above U+10FFFF included) with U+FFFD. Returns how many were
// replaced; valid text is left as it is.
std::size_t RepairUtf8(std::string& text);

}  // namespace engine
