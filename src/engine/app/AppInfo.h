#pragma once
#include <string>

namespace engine {

// Who the app is, as the game tells the engine: the window title, the organization and name
// its user data folder is kept under, and the identifier a desktop build reports (the system's
// own identifier is used where there is one).
struct AppInfo {
  std::string title;
  std::string organization;
  std::string name;
  std::string applicationId;
};

}  // namespace engine
