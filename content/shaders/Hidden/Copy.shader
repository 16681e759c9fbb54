// What `Graphics::Blit` copies with when it is given no material. It samples with the source's filter, so that it
// also scales.
#include "include/image.glsl"

#ifdef FRAGMENT
void main() { o_color = texture(_MainTex, v_uv); }
#endif
