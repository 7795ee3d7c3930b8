/*
 * Routes the app's system calls through one replaceable set of functions. Current holds that set
 * for the whole process and fills it with the default backend on first use; the public methods
 * look it up on each call, so SetBackend takes effect at once. OpenStorePage chains them: it asks
 * for the identifier, builds the link and hands it to the backend's openUrl.
 */
#include "engine/platform/AppLinks.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"

#if defined(__ANDROID__)
#include <jni.h>
#endif

namespace engine {
namespace {

constexpr const char* kStorePagePrefix = "market://details?id=";

std::string SystemApplicationId(const std::string& desktopId) {
#if defined(__ANDROID__)
  (void)desktopId;
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return {};
  jclass type = env->GetObjectClass(activity);
  jmethodID method = env->GetMethodID(type, "getPackageName", "()Ljava/lang/String;");
  auto name = static_cast<jstring>(env->CallObjectMethod(activity, method));
  std::string id;
  if (name) {
    const char* chars = env->GetStringUTFChars(name, nullptr);
    id = chars;
    env->ReleaseStringUTFChars(name, chars);
    env->DeleteLocalRef(name);
  }
  // SDL hands out the activity as a local reference the caller must delete; on a long-lived native
  // thread such references would otherwise pile up.
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
  return id;
#else
  return desktopId;
#endif
}

bool SystemOpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Info("Could not open " + url + " (" + SDL_GetError() + ").");
  return false;
}

int SystemApiLevel() {
#if defined(__ANDROID__)
  return SDL_GetAndroidSDKVersion();
#else
  return 0;
#endif
}

void SystemQuit() {
  // Only queues the event, so the caller goes on running until the event loop reads it.
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

AppLinks::Backend& Current() {
  static AppLinks::Backend backend = AppLinks::DefaultBackend("");
  return backend;
}

}  // namespace

AppLinks::Backend AppLinks::DefaultBackend(const std::string& desktopApplicationId) {
  return {[desktopApplicationId] { return SystemApplicationId(desktopApplicationId); },
          SystemOpenUrl, SystemApiLevel, SystemQuit};
}

AppLinks::Backend AppLinks::SetBackend(Backend backend) {
  Backend previous = Current();
  Current() = std::move(backend);
  return previous;
}

std::string AppLinks::ApplicationId() {
  // A backend may leave a function unset; calling an empty std::function would throw.
  return Current().applicationId ? Current().applicationId() : std::string();
}

std::string AppLinks::StorePageUrl(const std::string& applicationId) {
  if (applicationId.empty()) return {};
  // The cast matters because isalnum is undefined for negative char values. "com.example.game"
  // passes, "my game" fails at the space.
  for (char c : applicationId)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return {};
  return kStorePagePrefix + applicationId;
}

bool AppLinks::OpenStorePage() {
  std::string id = ApplicationId();
  std::string url = StorePageUrl(id);
  if (url.empty()) {
    Log::Error("The application identifier '" + id + "' is not a package name; no store page.");
    return false;
  }
  return Current().openUrl && Current().openUrl(url);
}

int AppLinks::AndroidApiLevel() { return Current().apiLevel ? Current().apiLevel() : 0; }

void AppLinks::QuitApplication() {
  if (Current().quit) Current().quit();
}

}  // namespace engine
