#pragma once
#include <atomic>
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
// returns nullptr for the rest of the run.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (shuttingDown_) {
      engine::Log::Warning("[Singleton] Instance '" + SingletonTypeName(typeid(T)) +
                           "' already destroyed. Returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> guard(lock_);
    if (!instance_) {
      engine::World* world = engine::World::current();
      if (!world) return nullptr;
      if (T* found = world->FindObjectOfType<T>()) {
        instance_ = found;
      } else {
        engine::GameObject* object =
            world->CreateGameObject(SingletonTypeName(typeid(T)) + " (Singleton)");
        instance_ = object->AddComponent<T>();
        world->DontDestroyOnLoad(object);
      }
    }
    return instance_.get();
  }

  // Each test runs a new app in the same process; it starts without the shutdown mark.
  static void ResetShutdown() { shuttingDown_ = false; }

  void OnApplicationQuit() override { shuttingDown_ = true; }
  void OnDestroy() override { shuttingDown_ = true; }

 private:
  static inline std::atomic<bool> shuttingDown_{false};
  static inline std::mutex lock_;
  static inline engine::Ref<T> instance_;
};

}  // namespace game
