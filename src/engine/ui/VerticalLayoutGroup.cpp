/*
 * Registers the column layout group with the component registry; the header holds its behaviour.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

SNIP_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
