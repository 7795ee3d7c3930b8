#pragma once
#include <string>

#include "engine/math/Color.h"

namespace engine {

class Component;

// The look of the interface, defined once in "ui/style.json":
//   { "palette": { "green": "#4cd964", ... },
//     "styles":  { "button.green": { "sprite": "rounded", "color": "@green", ... }, ... } }
// A style is a set of field values for an Image or a Text; "@name" stands for a palette colour.
// A graphic's "style" field applies the style first, so fields authored beside it win.
class UIStyle {
 public:
  // Writes the style's fields into the component; throws std::runtime_error naming the style
  // when it is unknown or does not fit the component.
  static void Apply(Component& component, const std::string& styleName);
  // A palette colour; magenta (and one logged error) when the name is unknown.
  static Color PaletteColor(const std::string& name);
  // Forgets the loaded file, so the next use reads it again (tests, live editing).
  static void Reload();
};

}  // namespace engine
