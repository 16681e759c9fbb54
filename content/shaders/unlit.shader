// Solid and unlit: backdrops and lamps.
#define SOLID
#include "include/effect.glsl"
