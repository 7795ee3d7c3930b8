/*
 * Ties a component type to its name: the macros define a static ComponentRegistrar, whose
 * constructor hands Register a factory for that type.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Component types by name, for prefabs and clones. Each component's .cpp registers itself:
//   SNIP_REGISTER_COMPONENT(Rope);
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(const std::string& name, const std::type_info& type, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& name);
  static const std::string* NameOf(const std::type_info& type);
  static std::vector<std::string> Names();
};

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentRegistry::Register(name, typeid(T), []() -> std::unique_ptr<Component> {
      auto component = std::make_unique<T>();
      // T is still known here; without this step the component would keep every pass and hook,
      // even those it does not override.
      component->template LearnHooksOf<T>();
      return component;
    });
  }
};

}  // namespace engine

// Name is separate from Type because it is pasted into an identifier, which a qualified type such
// as a::B cannot be.
#define SNIP_REGISTER_COMPONENT_AS(Type, Name) \
  static const ::engine::ComponentRegistrar<Type> snipRegistrar_##Name(#Name)
#define SNIP_REGISTER_COMPONENT(Type) SNIP_REGISTER_COMPONENT_AS(Type, Type)
