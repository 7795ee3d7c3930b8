#pragma once
#include "engine/math/Matrix4x4.h"

namespace engine {

class Transform;

// The full local-to-world matrix of a transform (parents' scale and rotation included).
Matrix4x4 LocalToWorldMatrix(const Transform* transform);

}  // namespace engine
