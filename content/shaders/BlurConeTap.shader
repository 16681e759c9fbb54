// Softens a shadow map. Its colour is averaged with its alpha: that is where the cover is, and the heights survive
// being mixed with white (see include/shadow_map.glsl).
#include "include/image.glsl"

#ifdef FRAGMENT
void main() { o_color = (Tap(0.0, 0.0) + Tap(-0.75, 0.75) + Tap(0.75, 0.75) + Tap(0.75, -0.75)) * 0.25; }
#endif
