/*
 * Reads JSON lists and supplies small time and number helpers. JsonWrap passes its text to
 * WrappedArray, first as it stands and then wrapped in a record, and tests the elements with the
 * ElementFits overload chosen by a null pointer's type. One unfit element rejects the whole list.
 */
#include "game/services/DataUtils.h"

#include <cmath>
#include <limits>

#include "engine/platform/DeviceClock.h"

namespace game {

std::optional<nlohmann::json> DataUtils::WrappedArray(const std::string& text) {
  // Blank text is not valid JSON, so it must be caught before the parser would discard it.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return nlohmann::json::array();
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  if (parsed.is_null()) return nlohmann::json::array();
  // A bare "[1,2]" is refused here; JsonWrap's second try wraps it as the member "array" and
  // succeeds.
  if (!parsed.is_object()) return std::nullopt;
  auto it = parsed.find("array");
  if (it == parsed.end() || it->is_null()) return nlohmann::json::array();
  if (!it->is_array()) return std::nullopt;
  return *it;
}

bool DataUtils::ElementFits(const nlohmann::json& element, int*) {
  // Tested first because is_number_integer is also true for unsigned numbers, and a huge one read
  // as signed could turn negative.
  if (element.is_number_unsigned())
    return element.get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (!element.is_number_integer()) return false;
  auto value = element.get<std::int64_t>();
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

bool DataUtils::ElementFits(const nlohmann::json& element, std::string*) {
  return element.is_string();
}

int DataUtils::GetTimestamp() {
  auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(engine::DeviceClock::Now() - epoch);
  return static_cast<int>(seconds.count());
}

float DataUtils::TruncateFloat(float number, int decimalPoints) {
  float scale = std::pow(10.0f, static_cast<float>(decimalPoints));
  // With one decimal, 1.29 is scaled to 12.9, cut to 12 and returned as 1.2; -1.29 gives -1.2.
  return std::trunc(number * scale) / scale;
}

}  // namespace game
