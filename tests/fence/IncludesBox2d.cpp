// Game code must not see Box2D: building this fails.
#include <box2d/box2d.h>
