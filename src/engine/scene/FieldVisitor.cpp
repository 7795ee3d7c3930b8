/*
 * Instantiates ValueFieldOf for the common value types that the header declares extern.
 */
#include "engine/scene/FieldValue.h"

namespace engine::detail {

#define SNIP_DEFINE_FIELD_VALUE(T) template struct ValueFieldOf<T>;
SNIP_COMMON_FIELD_VALUES(SNIP_DEFINE_FIELD_VALUE)
#undef SNIP_DEFINE_FIELD_VALUE

}  // namespace engine::detail
