/*
 * Drops each component's sign separately: {-1, 2, -3} becomes {1, 2, 3}.
 */
#include "game/physics/Vector3Extensions.h"

#include <cmath>

namespace game {

engine::Vector3 Vector3Extensions::Abs(engine::Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace game
