/*
 * Checks how the audio manager hands out sources, applies the sound and music switches, ducks the
 * music and survives a scene load. Tests play effects made by the shared base fixture, change the
 * saved state through PersistentData, and advance frames to let clips end and fades run. Volumes
 * are read directly from the sources, so nothing is listened to.
 */
#include "AudioTestWorld.h"
#include "game/audio/Audio.h"
#include "game/audio/AudioManager.h"

namespace game {
namespace {

class AudioManagerTest : public AudioTestWorld {
 protected:
  // The camera's music source and the sound bank, as the game scene holds them.
  engine::AudioSource* AddMusicAndBank(float authoredVolume) {
    engine::AudioSource* music = camera->AddComponent<engine::AudioSource>();
    music->clip = Clip(2.f, 0.25f);
    music->loop = true;
    music->volume = authoredVolume;
    music->Play();
    world.CreateGameObject("Audio")->AddComponent<Audio>();
    // One frame lets the new components start, so the saved music state must be in the store
    // before this helper is called.
    Advance(0.05f);
    return music;
  }
};

TEST_F(AudioManagerTest, SourcesAreReusedAndOnlyAddedWhenAllArePlaying) {
  auto shortSound = Effect(1, 0.1f);
  // Zero lets plays of the same effect overlap, which forces a second source.
  shortSound->maxConcurrentSounds = 0;
  engine::AudioSource* first = shortSound->Play();
  engine::AudioSource* second = shortSound->Play();
  EXPECT_NE(first, second);
  EXPECT_EQ(Manager().audioSources.size(), 2u);
  // Longer than the 0.1 s clip, so both sources are free again.
  Advance(0.2f);
  EXPECT_EQ(shortSound->Play(), first) << "the first free source is taken again";
  EXPECT_EQ(Manager().audioSources.size(), 2u);
  EXPECT_EQ(Manager().sourcesGO->name, AudioManager::SOURCES_NAME);
}

TEST_F(AudioManagerTest, ExistingSourceContainerUnderTheCameraIsUsed) {
  // Must exist before the first Play, which would otherwise lead to a new container.
  engine::GameObject* authored =
      world.CreateGameObject(AudioManager::SOURCES_NAME, camera->transform());
  Effect(1, 0.1f)->Play();
  EXPECT_EQ(Manager().sourcesGO.get(), authored);
}

TEST_F(AudioManagerTest, SoundOffSilencesNewSoundsOnlyAndLeavesTheMusic) {
  engine::AudioSource* music = AddMusicAndBank(0.6f);
  // Music is silent unless it was saved as on, so it is switched on to have a volume to compare.
  PersistentData::SaveMusicState(true);
  auto effect = Effect(1, 1.f);
  effect->volume = 0.5f;
  effect->maxConcurrentSounds = 0;
  engine::AudioSource* before = effect->Play();
  PersistentData::SaveSoundState(false);
  // Play still returns a source when sound is off, only at volume 0. No time passes in this test,
  // so the earlier source stays busy and is not reused.
  EXPECT_FLOAT_EQ(effect->Play()->volume, 0.f);
  EXPECT_FLOAT_EQ(before->volume, 0.5f) << "a sound already playing keeps its volume";
  EXPECT_FLOAT_EQ(music->volume, 0.6f);
  PersistentData::SaveSoundState(true);
  EXPECT_FLOAT_EQ(effect->Play()->volume, 0.5f);
}

TEST_F(AudioManagerTest, MusicFollowsItsSwitchAtTheAuthoredVolume) {
  // Written straight to the store before the manager reads it, as if saved by an earlier run.
  store.SetInt(PersistentData::DATA_MUSIC, 1);
  engine::AudioSource* music = AddMusicAndBank(0.6f);
  EXPECT_EQ(Manager().music.get(), music);
  EXPECT_FLOAT_EQ(music->volume, 0.6f) << "saved on: the camera source's own volume";
  PersistentData::SaveMusicState(false);
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  PersistentData::SaveMusicState(true);
  EXPECT_FLOAT_EQ(music->volume, 0.6f);
}

TEST_F(AudioManagerTest, MusicSavedOffStartsSilent) {
  // Nothing has been stored, so this also shows that music defaults to off. The authored volume is
  // remembered for when it is switched on.
  engine::AudioSource* music = AddMusicAndBank(0.6f);
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  EXPECT_FLOAT_EQ(Manager().defaultMusicVolume, 0.6f);
}

TEST_F(AudioManagerTest, DuckingFadesTheMusicOutAndBackIn) {
  store.SetInt(PersistentData::DATA_MUSIC, 1);
  engine::AudioSource* music = AddMusicAndBank(0.8f);
  Manager().FadeOutMusicTemporarily(1.f);
  // The fade out must be finished within 0.3 s, and the music back at full volume 1.6 s after the
  // call.
  Advance(0.3f);
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  Advance(1.3f);
  EXPECT_FLOAT_EQ(music->volume, 0.8f);
  EXPECT_FLOAT_EQ(Manager().FinalMusicVolume(), 0.8f);
}

TEST_F(AudioManagerTest, SceneLoadEmptiesThePoolsAndFindsTheNewCamera) {
  // The new scene holds nothing but a tagged camera, which the manager must find by that tag.
  world.SetSceneBuilder([](engine::World& w, const std::string&) {
    w.CreateGameObject("Main Camera")->tag = AudioManager::MAIN_CAMERA_TAG;
    return true;
  });
  auto effect = Effect(1, 1.f);
  effect->Play();
  effect->Play3D({}, 1.f);
  AudioManager* manager = &Manager();
  world.LoadSceneNow("GameScene");
  ASSERT_EQ(&Manager(), manager) << "the manager survives scene loads";
  EXPECT_TRUE(manager->audioSources.empty());
  EXPECT_TRUE(manager->sourceEffectMap.empty());
  // The container exists again before any new sound is played, and its parent belongs to the new
  // scene.
  ASSERT_TRUE(manager->sourcesGO);
  EXPECT_EQ(manager->sourcesGO->transform()->parent()->gameObject()->scene()->name, "GameScene");
  EXPECT_NE(effect->Play(), nullptr);
  EXPECT_EQ(manager->audioSources.size(), 1u);
}

}  // namespace
}  // namespace game
