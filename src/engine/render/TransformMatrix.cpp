/*
 * Builds a world matrix by multiplying each ancestor's matrix onto the left, nearest parent first,
 * so the root's applies last.
 */
#include "engine/render/TransformMatrix.h"

#include "engine/scene/Transform.h"

namespace engine {

Matrix4x4 LocalToWorldMatrix(const Transform* t) {
  Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  for (const Transform* p = t->parent(); p; p = p->parent())
    m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

}  // namespace engine
