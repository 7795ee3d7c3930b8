#pragma once
// Conversions between the engine's math types and Box2D's, at the boundary of the physics layer.
#include <box2d/box2d.h>

#include "engine/math/Vector.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace engine
