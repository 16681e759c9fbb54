// Land. It casts no shadow, and is drawn after what stands on it so that hidden fragments cost nothing.
#pragma queue Ground
#pragma tag RenderType Ground
#define DETAIL
#include "include/surface.glsl"
