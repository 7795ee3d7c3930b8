#pragma once
// The operating system's vibration pulses. Android asks the game's view for a standard feedback
// constant; other platforms map the same constants onto their own pulses.
namespace engine {

struct HapticConstants {
  int keyboardTap = 0;
  int virtualKey = 0;
  int ignoreGlobalSetting = 0;  // flag: play even when system-wide touch feedback is off
};

class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // Reads the feedback constants and finds the view pulses go through.
  virtual HapticConstants LookUp() = 0;
  // One pulse; the operating system's answer.
  virtual bool Perform(int constant, int flags) = 0;

  // This build's backend: JNI on Android, the haptic engine on iOS, a log line elsewhere.
  static HapticDevice& Platform();
};

}  // namespace engine
