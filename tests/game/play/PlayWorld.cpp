/*
 * Builds the small world that the play tests run in and gives them helpers to fill and step it.
 * The constructor installs the preferences, log and engine systems, then the controller with its
 * link and rope templates, the sound bank and finally the level. Spawn and MakeRope instantiate
 * under that level, so it has to exist first. Sounds are observed through the log: each effect
 * carries a name but no clip, and Played counts the warnings that name it.
 */
#include "PlayWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/app/EngineSystems.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "game/audio/Audio.h"
#include "game/flow/GameController.h"
#include "game/services/StaticHelper.h"
#include "game/levels/Level.h"
#include "game/play/Rope.h"

namespace game {
namespace {
// Makes an instance to copy from. It is deactivated so that it takes no part in the simulation
// itself. A load failure is recorded as a test failure with the loader's message, and null is
// returned.
engine::GameObject* Template(engine::World& world, const std::string& name) {
  engine::GameObject* made = engine::Prefabs::Instantiate(world, name);
  EXPECT_NE(made, nullptr) << engine::Prefabs::lastError();
  if (made) made->SetActive(false);
  return made;
}

// Each name must equal the string a test passes to Played, since it is matched against the log
// text. The table stores addresses of the Audio fields, so the loop fills the bank in place.
void NameEffects(Audio& audio) {
  for (auto [name, effect] :
       std::initializer_list<std::pair<const char*, std::shared_ptr<SoundEffect>*>>{
           {"cutActual", &audio.cutActual},
           {"cutOnTap", &audio.cutOnTap},
           {"cutChain", &audio.cutChain},
           {"canAllHi", &audio.canAllHi},
           {"canAllMid", &audio.canAllMid},
           {"canAllLo", &audio.canAllLo},
           {"canCrush", &audio.canCrush},
           {"attachRope", &audio.attachRope},
           {"bombExplosion", &audio.bombExplosion},
           {"canonLoad", &audio.canonLoad},
           {"canonShot", &audio.canonShot},
           {"springBouncer", &audio.springBouncer},
           {"ballCanHi", &audio.ballCanHi},
           {"ballCanMid", &audio.ballCanMid},
           {"ballCanLo", &audio.ballCanLo},
           {"ballPlatformHi", &audio.ballPlatformHi},
           {"ballPlatformMid", &audio.ballPlatformMid},
           {"ballPlatformLo", &audio.ballPlatformLo},
           {"balloonPop", &audio.balloonPop},
           {"magnetActivate", &audio.magnetActivate},
           {"magnetDeactivate", &audio.magnetDeactivate}}) {
    *effect = std::make_shared<SoundEffect>();
    (*effect)->name = name;
  }
}
}  // namespace

PlayWorld::PlayWorld() {
  // Comes first, so that later setup steps already use the memory store and write their warnings
  // to `logged`.
  globals.Set(store, &logged);
  engine::InstallEngineSystems(world);

  engine::GameObject* game = world.CreateGameObject("GameController");
  controller = game->AddComponent<GameController>();
  controller->ropeLinkTemplate = Template(world, "templates/rope_link.json");
  controller->chainLinkTemplate = Template(world, "templates/chain_link.json");
  controller->ropeTemplate = Template(world, "templates/rope.json");
  controller->linksParent = world.CreateGameObject("Links");
  // Published through StaticHelper, as the audio is below, because game code reaches these objects
  // through those globals.
  StaticHelper::gameController = controller;

  audio = world.CreateGameObject("Audio")->AddComponent<Audio>();
  NameEffects(*audio);
  StaticHelper::audio = audio;

  level = world.CreateGameObject("35")->AddComponent<Level>();
}

engine::GameObject* PlayWorld::Spawn(const std::string& templateName, engine::Vector2 at) {
  engine::GameObject* made = engine::Prefabs::Instantiate(world, templateName, level->transform());
  EXPECT_NE(made, nullptr) << engine::Prefabs::lastError();
  // Placed after parenting and by world position, so `at` is a world point whatever the level's
  // own transform.
  if (made) made->transform()->setPosition(at);
  return made;
}

engine::Rigidbody2D* PlayWorld::Anchor(engine::Vector2 at) {
  return Spawn("templates/anchor.json", at)->GetComponent<engine::Rigidbody2D>();
}

engine::Rigidbody2D* PlayWorld::Ball(engine::Vector2 at) {
  return Spawn("templates/ball.json", at)->GetComponent<engine::Rigidbody2D>();
}

Rope* PlayWorld::MakeRope(engine::Rigidbody2D* start, engine::Rigidbody2D* end, int extraLinks,
                          const std::string& templateName) {
  engine::GameObject* made = engine::Prefabs::Instantiate(world, templateName, level->transform());
  EXPECT_NE(made, nullptr) << engine::Prefabs::lastError();
  auto* rope = made->GetComponent<Rope>();
  // Both ends and the extra links are set before GenerateRope, which needs them to build the chain
  // of links between the two bodies.
  rope->start = start;
  rope->end = end;
  rope->extraLinks = extraLinks;
  rope->GenerateRope();
  return rope;
}

void PlayWorld::Frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) world.Frame(seconds);
}

// Counts and removes the matching lines, so with two cuts logged the first call returns 2 and the
// next 0. Lines for other effects stay for their own calls.
int PlayWorld::Played(const std::string& effect) {
  // The trailing comma ends the name, so an effect whose name merely begins with this one is not
  // counted.
  const std::string text = "Trying to play sound effect " + effect + ",";
  int count = 0;
  std::erase_if(logged, [&](const std::string& line) {
    // rfind with position 0 can match at the start of the line and nowhere else, which makes it a
    // prefix test.
    bool match = line.rfind(text, 0) == 0;
    count += match;
    return match;
  });
  return count;
}

}  // namespace game
