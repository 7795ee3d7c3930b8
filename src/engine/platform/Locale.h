#pragma once
#include <string>

namespace engine {

// The device's preferred language as a two-letter code; "en" when the system names none.
std::string PreferredLanguage();

}  // namespace engine
