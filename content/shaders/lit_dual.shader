// Scenery that firelight, a lamp or projected spots fall on.
#pragma tag RenderType Opaque
#pragma tag ReflectionType Opaque
#define LAMPS
#include "include/lamps.glsl"
#include "include/surface.glsl"
