/*
 * Picks at build time whether developer tools start switched on.
 */
#include "engine/app/DevelopmentBuild.h"

namespace engine {

#ifdef SNIP_DEVELOPMENT_BUILD
bool DevelopmentBuild::enabled = true;
#else
bool DevelopmentBuild::enabled = false;
#endif

}  // namespace engine
