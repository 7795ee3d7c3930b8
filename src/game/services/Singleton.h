#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace game {

// The type's short name: its registered component name, or its C++ name without namespaces.
std::string SingletonTypeName(const std::type_info& type);

// A component that exists once: found in the loaded scenes or created on first access, and kept
// across scene loads. After the application quits or the instance is destroyed, `Instance`
// returns nullptr for the rest of that world's run. The mark belongs to the world, not the
// process: the level tools and tests run many worlds one after another, each a run of its own.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> guard(lock_);
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    State& state = world->service<State>();
    if (state.shuttingDown) {
      engine::Log::Warning("[Singleton] Instance '" + SingletonTypeName(typeid(T)) +
                           "' already destroyed. Returning null.");
      return nullptr;
    }
    if (!state.instance) {
      if (T* found = world->FindObjectOfType<T>()) {
        state.instance = found;
      } else {
        engine::GameObject* object =
            world->CreateGameObject(SingletonTypeName(typeid(T)) + " (Singleton)");
        state.instance = object->AddComponent<T>();
        world->DontDestroyOnLoad(object);
      }
    }
    return state.instance.get();
  }

  void OnApplicationQuit() override { ShutDown(); }
  void OnDestroy() override { ShutDown(); }

 private:
  // Per world, made on first use.
  struct State {
    explicit State(engine::World&) {}
    bool shuttingDown = false;
    engine::Ref<T> instance;
  };

  void ShutDown() {
    std::lock_guard<std::mutex> guard(lock_);
    world().template service<State>().shuttingDown = true;
  }

  static inline std::mutex lock_;
};

}  // namespace game
