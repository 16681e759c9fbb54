// Bends a tree: the breeze, the scene's steady wind zone, and the gusts of explosions.
#include "include/common.glsl"
#pragma keywords SOFT_VEGETATION
#pragma default _BendHeight 14
#pragma default _Breeze 0.35

#ifdef VERTEX
uniform float _BendHeight;
uniform float _Breeze;
uniform vec3 _QyrWindZoneDir;
uniform vec4 _QyrWindZonePosGlobal;
uniform float _QyrWindZoneIntensityGlobal;

vec3 Bent(vec3 world) {
  vec3 root = WorldOrigin();
  vec2 away = root.xz - _QyrWindZonePosGlobal.xz;
  float way = length(away) + 0.01;
  vec2 push = _QyrWindZoneDir.xz + away / way * Saturate(1.0 - way * _QyrWindZonePosGlobal.w) * _QyrWindZoneIntensityGlobal;
#ifdef SOFT_VEGETATION
  push += vec2(1, 0.5) * _Breeze * sin(_Time * 1.7 + dot(root.xz, vec2(0.05, 0.08)));
#endif
  // It keeps its height from the root, so it leans instead of stretching.
  float height = max(world.y - root.y, 0.0);
  vec2 lean = push * Saturate(height / _BendHeight) / _BendHeight;
  vec3 up = normalize(vec3(lean.x, 1, lean.y));
  return world + (up - vec3(0, 1, 0)) * height;
}
#endif
