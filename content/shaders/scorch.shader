// Chars and begins to glow as "_Cutoff" goes from 0 to 1, but stays whole: the look of damage.
#pragma tag RenderType Opaque
#pragma tag ReflectionType Opaque
#define BURNING
#include "include/burning.glsl"
#include "include/surface.glsl"
