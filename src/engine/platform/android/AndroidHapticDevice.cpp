/*
 * Asks Android's view system for haptic pulses over JNI. LookUp reads the platform's constants and
 * walks from the activity to its window and root view, keeping the view and its method ID; Perform
 * then uses both for each pulse. LookUp must therefore succeed in finding the view before Perform
 * can do anything but return false.
 */
#include "engine/platform/android/AndroidHapticDevice.h"

#include <SDL_system.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A JNIEnv belongs to one thread, so it is fetched for each use and not stored.
JNIEnv* Env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

// A pending Java exception would abort the next JNI call; report it and carry on without.
bool Failed(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  Log::Warning(std::string("[Haptics] ") + what + " failed");
  return true;
}

int StaticInt(JNIEnv* env, jclass type, const char* name) {
  jfieldID field = env->GetStaticFieldID(type, name, "I");
  // A missing field gives 0, and its ID must not be used.
  if (Failed(env, name)) return 0;
  return env->GetStaticIntField(type, field);
}

}  // namespace

AndroidHapticDevice::~AndroidHapticDevice() {
  // A global reference keeps the view from being collected until it is deleted.
  if (playerView_) Env()->DeleteGlobalRef(playerView_);
}

HapticConstants AndroidHapticDevice::LookUp() {
  JNIEnv* env = Env();
  HapticConstants constants;
  jclass feedback = env->FindClass("android/view/HapticFeedbackConstants");
  if (Failed(env, "HapticFeedbackConstants")) return constants;
  constants.keyboardTap = StaticInt(env, feedback, "KEYBOARD_TAP");
  constants.virtualKey = StaticInt(env, feedback, "VIRTUAL_KEY");
  constants.ignoreGlobalSetting = StaticInt(env, feedback, "FLAG_IGNORE_GLOBAL_SETTING");
  env->DeleteLocalRef(feedback);

  // The view the game is drawn in: the activity window's root view.
  jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
  // Without an activity the constants are still returned, but no view is kept.
  if (!activity) return constants;
  jclass activityType = env->GetObjectClass(activity);
  jmethodID getWindow = env->GetMethodID(activityType, "getWindow", "()Landroid/view/Window;");
  // The method lookup is checked first, because calling through a failed ID is not allowed.
  jobject window = Failed(env, "getWindow") ? nullptr : env->CallObjectMethod(activity, getWindow);
  if (window && !Failed(env, "getWindow")) {
    jclass windowType = env->GetObjectClass(window);
    jmethodID getDecorView = env->GetMethodID(windowType, "getDecorView", "()Landroid/view/View;");
    jobject view =
        Failed(env, "getDecorView") ? nullptr : env->CallObjectMethod(window, getDecorView);
    if (view && !Failed(env, "getDecorView")) {
      jclass viewType = env->GetObjectClass(view);
      performHapticFeedback_ = env->GetMethodID(viewType, "performHapticFeedback", "(II)Z");
      // The view found here is a local reference, which is not valid for later use from Perform;
      // the global one is. It is made only when the method exists.
      if (!Failed(env, "performHapticFeedback")) playerView_ = env->NewGlobalRef(view);
      env->DeleteLocalRef(viewType);
      env->DeleteLocalRef(view);
    }
    env->DeleteLocalRef(windowType);
    env->DeleteLocalRef(window);
  }
  // Local references are released by hand, as they otherwise last until control goes back to Java.
  env->DeleteLocalRef(activityType);
  env->DeleteLocalRef(activity);
  return constants;
}

bool AndroidHapticDevice::Perform(int constant, int flags) {
  if (!playerView_ || !performHapticFeedback_) return false;
  JNIEnv* env = Env();
  const jboolean done =
      env->CallBooleanMethod(playerView_, performHapticFeedback_, constant, flags);
  // Failed comes first so that a thrown exception is cleared whatever the call returned.
  return !Failed(env, "performHapticFeedback") && done == JNI_TRUE;
}

}  // namespace engine
