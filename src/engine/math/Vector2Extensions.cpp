#include "engine/math/Vector2Extensions.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

float Vector2Extensions::Rotation(engine::Vector2 v) {
  return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg + 180.f;
}

}  // namespace game
