// Widgets.
#pragma queue Overlay
#pragma blend Alpha
#pragma depth Off
#pragma cull Off
#pragma default _ClipRect -1e9 -1e9 1e9 1e9
#include "include/common.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color;
VARYING vec2 v_world;

#ifdef VERTEX
void main() {
  vec3 world = WorldPosition();
  Place(world);
  v_uv = a_uv;
  v_color = a_color;
  v_world = world.xy;
}
#else
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;
uniform vec2 _ClipSoftness;

void main() {
  vec2 inside = min(v_world - _ClipRect.xy, _ClipRect.zw - v_world) / max(_ClipSoftness, 1e-6);
  o_color = texture(_MainTex, v_uv) * v_color;
  o_color.a *= Saturate(min(inside.x, inside.y));
}
#endif
