#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class UIPainter;

// The game's icon set, drawn from vector shapes in a unit box (-1..1 on both axes, y up):
// gem, key, energy, chest, star, star_outline, gear, speaker, vibration, close, play, restart,
// skip, video, lock, check, hand, scissors. Parts of an icon are lighter or darker shades of
// the one colour it is drawn in.
class VectorIcons {
 public:
  // Maps a point of the unit box to world space.
  using Mapping = std::function<Vector2(Vector2)>;

  static bool Has(const std::string& name);
  static const std::vector<std::string>& Names();
  // False when there is no icon of that name.
  static bool Draw(UIPainter& painter, const std::string& name, const Mapping& toWorld,
                   Color color);
};

}  // namespace engine
