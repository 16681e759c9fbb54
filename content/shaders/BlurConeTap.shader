// Keeps the colour and softens the alpha.
#include "include/image.glsl"

#ifdef FRAGMENT
void main() {
  o_color = Tap(0.0, 0.0);
  o_color.a = (o_color.a + Tap(-0.75, 0.75).a + Tap(0.75, 0.75).a + Tap(0.75, -0.75).a) * 0.25;
}
#endif
