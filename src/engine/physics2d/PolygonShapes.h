#pragma once
// Turning authored outlines into Box2D polygons: Box2D takes convex polygons of at most eight
// vertices and silently replaces degenerate ones with a unit box, so outlines are checked here
// first.
#include <memory>
#include <vector>

class b2Shape;
struct b2Vec2;

namespace engine {

// Adds one convex polygon; false (nothing added) when it is degenerate.
bool AddConvexPolygon(const b2Vec2* vertices, int count,
                      std::vector<std::unique_ptr<b2Shape>>& shapes);

}  // namespace engine
