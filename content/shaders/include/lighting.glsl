// Light and air, all worked out for each vertex: a software rasteriser pays dearly for every step of a fragment.
#include "include/common.glsl"
#pragma keywords QYR_FOG_ON QYR_LIGHTNING_ON

uniform vec3 _ToSun;
uniform vec3 _SunLight;
uniform vec4 _SunColorGlobal;

// Mid grey is neutral, and so is a colour that was never published.
vec3 GlintColor() { return _SunLight * mix(vec3(1), _SunColorGlobal.rgb * 2.0, _SunColorGlobal.a); }

#ifdef VERTEX
uniform vec3 _SkyLight;
uniform vec3 _GroundLight;
uniform float _SpecularOverbrightGlobal;
uniform float _PointCount;
uniform mat4 _PointPlaces;
uniform mat4 _PointColors;

// `place.w` is one over the square of its range.
float LampReach(vec4 place, vec3 world, vec3 normal) {
  vec3 to_lamp = place.xyz - world;
  float distance_sq = dot(to_lamp, to_lamp) + 1e-4;
  float reach = Saturate(1.0 - distance_sq * place.w);
  return reach * reach * Saturate(0.4 + 0.6 * dot(normal, to_lamp) * inversesqrt(distance_sq));
}

// All the light that no shadow dims.
vec3 ShadeLight(vec3 world, vec3 normal) {
  vec3 light = mix(_GroundLight, _SkyLight, normal.y * 0.5 + 0.5);
#ifdef QYR_LIGHTNING_ON
  light += vec3(0.26, 0.3, 0.4) * _SpecularOverbrightGlobal * (normal.y * 0.4 + 0.6);
#endif
  for (int i = 0; i < int(_PointCount); ++i) light += _PointColors[i].rgb * LampReach(_PointPlaces[i], world, normal);
  return light;
}

// It creeps a little way round the edge, which reads as paint rather than plastic.
float SunShare(vec3 normal) { return Saturate(dot(normal, _ToSun) * 0.88 + 0.12); }

uniform vec4 _HazeColor;
uniform vec2 _HazeRange;
uniform sampler2D _FogTexGlobal;
uniform vec4 _FogColorGlobal;
uniform vec2 _FoxUVOffsetGlobal;
uniform vec2 _FogWaveAmplitudeGlobal;
uniform float _FogHeightGlobal;
uniform float _FogMultiplyParamGlobal;
uniform float _FogAddParamGlobal;

// The air between a point and the eye: its own light, and in alpha how much of the point's gets through.
vec4 Air(vec3 world) {
  vec4 air = vec4(0, 0, 0, 1);
#ifdef QYR_FOG_ON
  vec2 uv = world.xz * 0.002 + _FoxUVOffsetGlobal + _FogWaveAmplitudeGlobal * sin(_Time * vec2(0.21, 0.13));
  float depth = Saturate((world.y - _FogHeightGlobal) * _FogMultiplyParamGlobal + _FogAddParamGlobal);
  float fog = depth * _FogColorGlobal.a * mix(0.45, 1.0, textureLod(_FogTexGlobal, uv, 0.0).r);
  air = vec4(_FogColorGlobal.rgb * fog, 1.0 - fog);
#endif
  float haze = Saturate((distance(world, _Eye) - _HazeRange.x) * _HazeRange.y) * _HazeColor.a;
  return mix(air, vec4(_HazeColor.rgb, 0), haze);
}
#endif
