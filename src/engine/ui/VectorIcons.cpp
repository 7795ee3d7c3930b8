/*
 * Keeps one process-wide table of icon drawing functions, sorted by name. Draw looks a name up and
 * runs its function with a pen built from the caller's painter, mapping and colour.
 */
#include "engine/ui/VectorIcons.h"

#include <map>

namespace engine {
namespace {

// A function-local static is built on first use, so registrars that run during static
// initialisation in other source files still find a constructed map.
std::map<std::string, VectorIcons::Drawing>& Icons() {
  static std::map<std::string, VectorIcons::Drawing> icons;
  return icons;
}

}  // namespace

void VectorIcons::Register(const std::string& name, Drawing drawing) { Icons()[name] = drawing; }

bool VectorIcons::Has(const std::string& name) { return Icons().count(name) > 0; }

std::vector<std::string> VectorIcons::Names() {
  std::vector<std::string> out;
  for (const auto& entry : Icons()) out.push_back(entry.first);
  return out;
}

bool VectorIcons::Draw(UIPainter& painter, const std::string& name, const Mapping& toWorld,
                       Color color) {
  auto it = Icons().find(name);
  if (it == Icons().end()) return false;
  IconPen pen(painter, toWorld, color);
  it->second(pen);
  return true;
}

}  // namespace engine
