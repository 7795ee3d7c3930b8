/*
 * Keeps two process-wide tables filled by Register: name to factory, which Create calls for a new
 * component, and C++ type to name, which NameOf reads. A lookup of an unregistered name or type
 * gives nullptr.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/scene/Transform.h"

namespace engine {
namespace {
struct Tables {
  std::map<std::string, ComponentRegistry::Factory> byName;
  std::unordered_map<std::type_index, std::string> names;
};
Tables& tables() {
  // Built on first use, because registrars in other .cpp files may run earlier during static
  // initialization.
  static Tables t;
  return t;
}
}  // namespace

void ComponentRegistry::Register(const std::string& name, const std::type_info& type,
                                 Factory factory) {
  tables().byName[name] = std::move(factory);
  tables().names[std::type_index(type)] = name;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = tables().byName.find(name);
  return it == tables().byName.end() ? nullptr : it->second();
}

// The pointer refers to the table's own string, which later insertions do not move.
const std::string* ComponentRegistry::NameOf(const std::type_info& type) {
  auto it = tables().names.find(std::type_index(type));
  return it == tables().names.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, factory] : tables().byName) out.push_back(name);
  return out;
}

SNIP_REGISTER_COMPONENT(Transform);

}  // namespace engine
