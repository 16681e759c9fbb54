#include "include/image.glsl"

#ifdef FRAGMENT
void main() { o_color = Pixel(); }
#endif
