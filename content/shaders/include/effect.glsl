// Unlit effects: texture times vertex colour times "_TintColor" and "_Color". Without a texture it is a soft dot, with
// the keyword BEAM a soft stripe along u, and with SOLID plain colour. FACING turns a mesh's x and y to the camera.
#include "include/common.glsl"
#pragma keywords TEXTURED BEAM SOLID FACING
#pragma cull Off
#pragma tag RenderType Transparent
#pragma default _Color 1 1 1 1
#pragma default _TintColor 1 1 1 1
#pragma default _QyrCameraRight 1 0 0
#pragma default _QyrCameraUp 0 1 0

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
uniform vec4 _MainTex_Tiling;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform vec3 _QyrCameraRight;
uniform vec3 _QyrCameraUp;

void main() {
#ifdef FACING
  float scale = length(vec4(1, 0, 0, 0) * a_model);
  Place(WorldOrigin() + (_QyrCameraRight * a_position.x + _QyrCameraUp * a_position.y) * scale);
#else
  Place(WorldPosition());
#endif
  v_uv = Tiled(a_uv, _MainTex_Tiling);
  v_color = a_color * _TintColor * _Color;
}
#else
uniform sampler2D _MainTex;

void main() {
  o_color = v_color;
#if defined(TEXTURED)
  o_color *= texture(_MainTex, v_uv);
#elif !defined(SOLID)
  vec2 from_middle = v_uv * 2.0 - 1.0;
#ifdef BEAM
  from_middle.x = 0.0;
#endif
  float body = Saturate(1.0 - dot(from_middle, from_middle));
  o_color.a *= body * body;
#endif
}
#endif
