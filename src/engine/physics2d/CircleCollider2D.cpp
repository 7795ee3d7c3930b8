/*
 * Turns a radius into one Box2D circle, which the base class makes into a fixture; changing the
 * radius rebuilds it.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CircleCollider2D::describe(FieldVisitor& v) {
  Collider2D::describe(v);
  v.field("radius", radius_);
}

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  Rebuild();
}

void CircleCollider2D::BuildShapes(const ColliderPlacement& placement,
                                   std::vector<std::unique_ptr<b2Shape>>& shapes) const {
  float radius = placement.ScaleRadius(radius_);
  // Written as a negation so that NaN is refused too. Scale signs don't matter: radius 0.5 under
  // scale (2, -3) gives 1.5.
  if (!(radius > 0)) {
    Log::Error("CircleCollider2D on " + gameObject()->path() + ": radius must be above 0.");
    return;
  }
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p = placement.ToBody({0, 0});
  circle->m_radius = radius;
  shapes.push_back(std::move(circle));
}

SNIP_REGISTER_COMPONENT(CircleCollider2D);

}  // namespace engine
