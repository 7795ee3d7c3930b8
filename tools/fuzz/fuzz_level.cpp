// A level file: parsed, built as a prefab on the level stage, set up and played for two seconds.
#include "FuzzSupport.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/BoundedJson.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/levels/Level.h"
#include "game/levels/LevelStage.h"
#include "game/services/PersistentData.h"

// Many inputs run in one process, so the global clock, tweens and preference store are put back at
// both ends; otherwise one level's leftovers would change how the next one behaves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  std::string error;
  const nlohmann::json entry = engine::ParseBoundedJson(fuzz::Text(data, size), error);
  if (entry.is_discarded()) return 0;
  engine::Time::Reset();
  engine::tween::Reset();
  engine::MemoryPreferenceStore store;
  game::PersistentData::SetStore(&store);
  {
    // The inner scope destroys the world while the store is still installed, so teardown code that
    // reads or saves preferences finds a live one.
    engine::World world;
    engine::InstallEngineSystems(world);
    if (game::LevelStage::Build(world, error)) {
      engine::GameObject* root = engine::Prefabs::InstantiateJson(world, entry, "levels/fuzz.json");
      if (game::Level* level = root ? root->GetComponent<game::Level>() : nullptr) {
        level->Setup();
        // At 1/60 s a frame, 120 frames make the two seconds; a finished level stops sooner.
        for (int frame = 0; frame < 120 && !level->IsFinished(); ++frame) world.Frame(1.f / 60.f);
      }
    }
    engine::tween::Reset();
  }
  game::PersistentData::SetStore(nullptr);
  engine::Time::Reset();
  return 0;
}
