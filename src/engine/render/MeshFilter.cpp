/*
 * Registers MeshFilter as a component; the class itself is inline in its header.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"

namespace engine {
SNIP_REGISTER_COMPONENT(MeshFilter);
}  // namespace engine
