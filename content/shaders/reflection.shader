// A replacement shader for reflections: paint in the plainest light.
#pragma tag RenderType Opaque
#pragma tag ReflectionType Opaque
#pragma default _Color 1 1 1 1
#include "include/lighting.glsl"

VARYING vec3 v_color;

#ifdef VERTEX
uniform vec3 _Color;

void main() {
  Place(WorldPosition());
  v_color = a_color.rgb * _Color * mix(vec3(1), _SkyLight + _SunLight * SunShare(WorldNormal()), a_color.a);
}
#else
void main() { o_color = vec4(v_color, 1); }
#endif
