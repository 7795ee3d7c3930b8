/*
 * Makes itself the world's listener while enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

SNIP_REGISTER_COMPONENT(AudioListener);

void AudioListener::OnEnable() { world().service<AudioSystem>().SetListener(this); }

void AudioListener::OnDisable() {
  AudioSystem& audio = world().service<AudioSystem>();
  // Another listener may have been enabled since; disabling this one must not clear that one.
  if (audio.listener() == this) audio.SetListener(nullptr);
}

}  // namespace engine
