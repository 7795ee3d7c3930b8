/*
 * Registers the row group as a component; arranging comes from LayoutGroup.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

SNIP_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace engine
