// What a `Projector` throws: its texture, or a soft dot, times "_Color". It fades towards the far plane.
#include "include/common.glsl"
#pragma keywords TEXTURED
#pragma queue Decal
#pragma depth Test Biased
#pragma default _Color 1 1 1 1

VARYING vec4 v_place;

#ifdef VERTEX
uniform mat4 _Projector;

void main() {
  vec3 world = WorldPosition();
  Place(world);
  v_place = _Projector * vec4(world, 1);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;

void main() {
  vec3 place = v_place.xyz / v_place.w;
  vec3 from_middle = abs(place * 2.0 - 1.0);
#ifdef TEXTURED
  o_color = _Color * texture(_MainTex, place.xy);
  o_color.a *= step(max(from_middle.x, from_middle.y), 1.0);
#else
  float body = Saturate(1.0 - dot(from_middle.xy, from_middle.xy));
  o_color = vec4(_Color.rgb, _Color.a * body * body);
#endif
  o_color.a *= Saturate((1.0 - from_middle.z) * 10.0) * step(0.0, v_place.w);
}
#endif
