#include "engine/platform/ios/IosHapticDevice.h"

#import <UIKit/UIKit.h>

namespace engine {

bool IosHapticDevice::Perform(int constant, int) {
  const UIImpactFeedbackStyle style = constant == CONSTANTS.virtualKey
                                          ? UIImpactFeedbackStyleMedium
                                          : UIImpactFeedbackStyleLight;
  UIImpactFeedbackGenerator* generator = [[UIImpactFeedbackGenerator alloc] initWithStyle:style];
  [generator impactOccurred];
  return true;
}

}  // namespace engine
