/*
 * Plays the UI click sound, provided the audio object and its click are set, and emits the haptic
 * pulse for buttons.
 */
#include "game/ui/UIFeedback.h"

#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/services/StaticHelper.h"

namespace game {

void UIFeedback::Click() {
  if (StaticHelper::audio && StaticHelper::audio->uiClick) StaticHelper::audio->uiClick->Play();
}

void UIFeedback::ButtonPulse() { HapticFeedback::Emit(1, HapticFeedback::Place::Button); }

}  // namespace game
