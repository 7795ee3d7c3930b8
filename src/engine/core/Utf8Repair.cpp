/*
 * Makes text valid UTF-8 by walking it one sequence at a time. ValidSequenceLength judges the
 * bytes at a position, and RepairUtf8 either keeps the sequence or replaces one byte.
 */
#include "engine/core/Utf8Repair.h"

namespace engine {
namespace {

// Length of the valid sequence starting at `i`, or 0.
std::size_t ValidSequenceLength(const std::string& s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length;
  // Narrowing the second byte rejects overlong forms (after E0 and F0), surrogates (after ED) and
  // values above U+10FFFF (after F4).
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

}  // namespace

std::size_t RepairUtf8(std::string& text) {
  std::size_t replaced = 0;
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = ValidSequenceLength(text, i);
    if (length == 0) {
      // The output copy starts only at the first bad byte, taking over the valid text before it,
      // so valid input is never copied.
      if (replaced++ == 0) out.assign(text, 0, i);
      out += "\xEF\xBF\xBD";
      // Moves on one byte only, so a valid character right after a bad byte is kept; a sequence
      // cut off after E2 82 gives two replacements.
      ++i;
      continue;
    }
    if (replaced > 0) out.append(text, i, length);
    i += length;
  }
  if (replaced > 0) text = std::move(out);
  return replaced;
}

}  // namespace engine
