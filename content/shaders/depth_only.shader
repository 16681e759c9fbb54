// Writes depth and no colour. As a material it is an unseen shape that hides what is behind it.
#pragma queue Background
#pragma blend Keep
#include "include/common.glsl"

#ifdef VERTEX
void main() { Place(WorldPosition()); }
#else
void main() { o_color = vec4(0); }
#endif
