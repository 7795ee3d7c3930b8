#pragma once
#include <functional>
#include <string>

namespace engine {

// The app's few calls into the operating system: its identifier, its store page, the Android
// API level and quitting. A backend does the work: the default one reports the system's
// identifier (on desktops the one it is given), opens links with the system (logging them when
// it cannot), reports API level 0 off Android and quits through SDL's quit event. Tests and
// ports install their own.
class AppLinks {
 public:
  struct Backend {
    std::function<std::string()> applicationId;
    std::function<bool(const std::string& url)> openUrl;
    std::function<int()> apiLevel;
    std::function<void()> quit;
  };

  // Returns the previous backend so a scope can restore it.
  static Backend SetBackend(Backend backend);
  static Backend DefaultBackend(const std::string& desktopApplicationId);

  static std::string ApplicationId();
  // "market://details?id=" and the identifier; empty when the identifier is not a plain
  // package name (letters, digits, '_' and '.').
  static std::string StorePageUrl(const std::string& applicationId);
  // Opens the running app's own store page; false when it could not.
  static bool OpenStorePage();
  // The device's Android API level; 0 on other systems.
  static int AndroidApiLevel();
  static void QuitApplication();
};

}  // namespace engine
