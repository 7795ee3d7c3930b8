/*
 * Ties the mixer, clip library, output device and listener to one world. Construction loads the
 * group layout and hooks Pump into the frame; Pump hands the listener's position to the mixer
 * before updating the device, so a buffer render uses this frame's position. OpenDevice replaces
 * the initial buffer device. Errors in the layout are logged, not thrown.
 */
#include "engine/audio/AudioSystem.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioJsonReader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/BufferAudioDevice.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// After LateUpdate, so sounds started anywhere in the frame are heard in it.
constexpr int PUMP_ORDER = 100;
}  // namespace

AudioSystem::AudioSystem(World& world) : device_(std::make_unique<BufferAudioDevice>(mixer_)) {
  LoadLayout();
  // The hook captures this, so the system must stay in place for as long as the world can run it.
  world.AddHook(World::Phase::AfterLateUpdate, PUMP_ORDER, [this] { Pump(); });
}

void AudioSystem::OpenDevice(bool headless) {
  // The old device goes first: a card's callback must stop before another one starts.
  device_.reset();
  device_ = AudioDevice::Open(mixer_, headless);
  // When output is live, SetClip calls for a clip's sample data before it takes the mixer's lock.
  mixer_.setPlayedLive(device_->writesToHardware());
}

void AudioSystem::SetListener(AudioListener* listener) { listener_ = listener; }

AudioListener* AudioSystem::listener() const { return listener_.get(); }

void AudioSystem::LoadLayout() {
  const std::filesystem::path path = Assets::Resolve(MIXER_LAYOUT);
  // The layout is optional: without it the mixer has only its master group.
  if (path.empty() || !std::filesystem::exists(path)) return;
  std::string text, error;
  if (!Assets::ReadText(MIXER_LAYOUT, text, error)) {
    Log::Error("[Audio] " + error);
    return;
  }
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  try {
    if (json.is_discarded()) throw AudioDataError(std::string(MIXER_LAYOUT) + ": not valid JSON");
    AudioJsonReader root(json, MIXER_LAYOUT);
    const nlohmann::json* groups = root.raw("groups");
    if (!groups || !groups->is_array()) root.fail("groups", "expected a list of groups");
    for (std::size_t i = 0; i < groups->size(); ++i) {
      // Groups are added in list order, so a parent must stand before its children. Those added
      // before an error stay in the mixer.
      AudioJsonReader g = root.element("groups", (*groups)[i], i);
      const std::string name = g.text("name", "");
      if (name.empty()) g.fail("name", "missing");
      const std::string parent = g.text("parent", Mixer::MASTER_GROUP);
      const float volume = g.number("volume", 1.f, 0.f, 4.f);
      g.finish();
      try {
        mixer_.AddGroup(name, parent).setVolume(volume);
      } catch (const std::invalid_argument& e) {
        g.fail("name", e.what());
      }
    }
    root.finish();
  } catch (const AudioDataError& e) {
    Log::Error(std::string("[Audio] ") + e.what());
  }
}

void AudioSystem::Pump() {
  // With no active listener the mixer keeps the last position it was given.
  if (AudioListener* l = listener_.get(); l && l->isActiveAndEnabled())
    mixer_.SetListenerPosition(l->transform()->position());
  device_->Update(Time::unscaledDeltaTime);
}

}  // namespace engine
