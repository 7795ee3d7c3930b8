/*
 * Works out a type's short name, preferring the component registry over the demangled C++ name.
 */
#include "game/services/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/scene/ComponentRegistry.h"

namespace game {

std::string SingletonTypeName(const std::type_info& type) {
  if (const std::string* registered = engine::ComponentRegistry::NameOf(type)) return *registered;
  int status = 0;
  // __cxa_demangle returns malloc memory, hence std::free. If it fails, the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  auto separator = name.rfind("::");
  return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace game
