#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine::ShapePath {

// Outlines, counter-clockwise. `pixelsPerUnit` picks how finely curves are cut.
std::vector<Vector2> RoundedRect(const Rect& r, float radius, float pixelsPerUnit);
std::vector<Vector2> Ellipse(const Rect& r, float pixelsPerUnit);
std::vector<Vector2> Arc(Vector2 center, float radius, float fromDegrees, float toDegrees,
                         float pixelsPerUnit);
// Keeps the part of a convex polygon where Dot(p, normal) <= limit.
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& polygon, Vector2 normal,
                                   float limit);
// The part of a polygon that is star-shaped around `center` lying between two angles, counter-
// clockwise from `fromDegrees` over `sweepDegrees`; the result starts with `center`.
std::vector<Vector2> RadialSlice(const std::vector<Vector2>& polygon, Vector2 center,
                                 float fromDegrees, float sweepDegrees);
Vector2 Centroid(const std::vector<Vector2>& polygon);

}  // namespace engine::ShapePath
