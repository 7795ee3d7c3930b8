#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/IconPen.h"

namespace engine {

class UIPainter;

// Icons drawn from vector shapes, by name; the game registers its icon set. An image whose
// sprite names an icon draws it.
class VectorIcons {
 public:
  using Mapping = IconPen::Mapping;
  using Drawing = void (*)(IconPen&);

  // Adds or replaces an icon.
  static void Register(const std::string& name, Drawing drawing);
  static bool Has(const std::string& name);
  // In name order.
  static std::vector<std::string> Names();
  // False when there is no icon of that name.
  static bool Draw(UIPainter& painter, const std::string& name, const Mapping& toWorld,
                   Color color);
};

// Registers an icon at start-up.
struct IconRegistrar {
  IconRegistrar(const std::string& name, VectorIcons::Drawing drawing) {
    VectorIcons::Register(name, drawing);
  }
};

}  // namespace engine
