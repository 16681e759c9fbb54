// A shield: clear in the middle and bright at the rim.
#pragma queue Transparent
#pragma blend Add
#pragma depth Test
#pragma default _TintColor 0.4 0.75 1 1
#include "include/common.glsl"

VARYING float v_facing;
VARYING vec2 v_shimmer;

#ifdef VERTEX
void main() {
  vec3 world = WorldPosition();
  Place(world);
  v_facing = dot(WorldNormal(), normalize(_Eye - world));
  v_shimmer = a_normal.xz * 0.3 + _Time * 0.15;
}
#else
uniform vec4 _TintColor;

void main() {
  float rim = Saturate(1.0 - v_facing);
  o_color = vec4(_TintColor.rgb, _TintColor.a * (rim * rim * 1.4 + 0.22 * texture(_Noise, v_shimmer).r));
}
#endif
