#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
SNIP_REGISTER_COMPONENT(MeshFilter);
}  // namespace engine
