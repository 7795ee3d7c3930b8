/*
 * Plays the effect that a pointer to member, such as &Audio::uiClick, selects in StaticHelper's
 * bank.
 */
#include "game/audio/SceneSound.h"

#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/services/StaticHelper.h"

namespace game {

void SceneSound::Play(Effect sound) {
  Audio* audio = StaticHelper::audio;
  if (audio && audio->*sound) (audio->*sound)->Play();
}

}  // namespace game
