// Anything solid, among which red-hot melt churns: scenery by a lava stream.
#pragma tag RenderType Opaque
#pragma tag ReflectionType Opaque
#define MOLTEN
#include "include/surface.glsl"
