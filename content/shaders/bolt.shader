// A bolt of lightning, for a finely divided ribbon with u along it and v across. `LightningSettings` drives the two
// sets of four waves that shake it; the ends stay put.
#pragma queue Transparent
#pragma blend Add
#pragma depth Test
#pragma cull Off
#pragma default _TintColor 0.55 0.7 1 1
#pragma default _NoiseMotionRate 1
#pragma default _NoiseFrequency 1
#pragma default _NoiseScale 1
#pragma default _MotionRateGlobal 4
#include "include/common.glsl"

VARYING float v_across;

#ifdef VERTEX
uniform vec4 MultiplyMy1, MultiplyMy2, MultiplyMy3;
uniform vec4 MultiplyMy4, MultiplyMy5, MultiplyMy6;

void main() {
  float up = dot(sin(MultiplyMy1 + MultiplyMy2 * a_uv.x), MultiplyMy3);
  float aside = dot(sin(MultiplyMy4 + MultiplyMy5 * a_uv.x), MultiplyMy6);
  float freedom = Saturate(8.0 * a_uv.x * (1.0 - a_uv.x));
  vec3 shake = normalize(vec4(0, 1, 0, 0) * a_model) * up + normalize(vec4(0, 0, 1, 0) * a_model) * aside;
  Place(WorldPosition() + shake * freedom);
  v_across = a_uv.y * 2.0 - 1.0;
}
#else
uniform vec4 _TintColor;

void main() {
  float glow = Saturate(1.0 - abs(v_across));
  o_color = vec4(_TintColor.rgb + smoothstep(0.6, 0.9, glow), _TintColor.a * glow * glow);
}
#endif
