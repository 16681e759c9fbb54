// The shadow camera's replacement shader. That camera must clear to white.
#pragma blend Min
#pragma depth Off
#pragma tag RenderType Opaque
#include "include/common.glsl"
#include "include/shadow_map.glsl"

VARYING vec2 v_height;

#ifdef VERTEX
void main() {
  vec3 world = WorldPosition();
  Place(world);
  v_height = EncodeCaster(world.y).gb;
}
#else
void main() { o_color = vec4(0, v_height, 1); }
#endif
