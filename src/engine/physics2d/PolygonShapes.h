#pragma once
// Turning authored outlines into Box2D polygons: Box2D takes convex polygons of at most eight
// vertices and silently replaces degenerate ones with a unit box, so outlines are checked and
// split here first.
#include <memory>
#include <vector>

class b2Shape;
struct b2Vec2;

namespace engine {

// Adds one convex polygon; false (nothing added) when it is degenerate.
bool AddConvexPolygon(const b2Vec2* vertices, int count,
                      std::vector<std::unique_ptr<b2Shape>>& shapes);
// Adds a simple polygon (convex or not, either winding) as convex pieces; false when the
// outline is degenerate or self-intersecting so that no piece could be made.
bool AddSimplePolygon(const std::vector<b2Vec2>& outline,
                      std::vector<std::unique_ptr<b2Shape>>& shapes);

}  // namespace engine
