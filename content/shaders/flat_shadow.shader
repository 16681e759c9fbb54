// A stand-in shadow for low quality: any mesh, or a texture's alpha, in one colour.
#pragma queue Decal
#pragma blend Alpha
#pragma depth Test Biased
#pragma default _Color 0.05 0.07 0.16 0.35
#include "include/common.glsl"

VARYING vec2 v_uv;

#ifdef VERTEX
uniform vec3 _ShadowProjOffset;

void main() {
  Place(WorldPosition() + _ShadowProjOffset);
  v_uv = a_uv;
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;

void main() { o_color = vec4(_Color.rgb, _Color.a * texture(_MainTex, v_uv).a); }
#endif
