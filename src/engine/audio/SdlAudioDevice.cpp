#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Built before the device opens: the callback may run as soon as it is unpaused.
  std::unique_ptr<SdlAudioDevice> self(new SdlAudioDevice(mixer, 0));
  SDL_AudioSpec want{};
  want.freq = mixer.frequency();
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::CHANNELS;
  want.samples = BUFFER_FRAMES;
  want.callback = &SdlAudioDevice::Pull;
  want.userdata = self.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card wants, so the mixer's format holds.
  self->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (self->device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(self->device_, 0);
  return self;
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pull(void* userdata, Uint8* stream, int length) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  const int frames = length / static_cast<int>(sizeof(float) * Mixer::CHANNELS);
  self->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
