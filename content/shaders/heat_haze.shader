// Shimmering air, for particles on the distortion layer while a distortion component is on. Elsewhere it is unseen.
#pragma queue Transparent
#pragma blend Alpha
#pragma depth Test
#pragma cull Off
#pragma default _Strength 0.03
#include "include/common.glsl"

VARYING vec3 v_screen;
VARYING vec3 v_dot;  // The place within the particle, and its strength.

#ifdef VERTEX
void main() {
  Place(WorldPosition());
  v_screen = ScreenPlace();
  v_dot = vec3(a_uv * 2.0 - 1.0, a_color.a);
}
#else
uniform sampler2D _GrabTextureMobile;
uniform vec4 _GrabTextureMobile_Texel;
uniform float _Strength;

void main() {
  float body = Saturate(1.0 - dot(v_dot.xy, v_dot.xy)) * v_dot.z;
  vec2 place = v_screen.xy / v_screen.z;
  vec2 shimmer = texture(_Noise, place * 2.5 - vec2(0, _Time * 0.5)).rg - 0.5;
  o_color = vec4(texture(_GrabTextureMobile, place + shimmer * body * _Strength).rgb,
                 Saturate(body * 8.0) * Saturate(_GrabTextureMobile_Texel.z));
}
#endif
