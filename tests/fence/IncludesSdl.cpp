// Game code must not see SDL: building this fails.
#include <SDL.h>
