// Puddles that mirror the level's ground reflection, or else the picture "_Reflect".
#include "include/common.glsl"
#pragma keywords QYR_STREET_REFLECTION_ON QYR_STREET_REFRACTION_ON
#pragma default _Wetness 0.55
#pragma default _SkyColor 0.62 0.7 0.8 1

VARYING vec3 v_screen;
VARYING vec4 v_puddle;  // Where to read the puddles' noise, and the picture.

#ifdef VERTEX
uniform vec4 _Reflect_Tiling;

void PlaceWetness(vec3 world) {
  v_screen = ScreenPlace();
  v_puddle = vec4(world.xz * 0.006, Tiled((world.xz - _Eye.xz) * 0.002, _Reflect_Tiling));
}
#else
uniform sampler2D _GroundReflectionTex;
uniform vec4 _GroundReflectionTex_Texel;
uniform sampler2D _Reflect;
uniform vec3 _SkyColor;
uniform float _Wetness;

vec3 Wet(vec3 color) {
  float puddle = _Wetness * Saturate(texture(_Noise, v_puddle.xy).b * 6.0 - 2.4);
  vec3 mirrored = _SkyColor * texture(_Reflect, v_puddle.zw).rgb;
#ifdef QYR_STREET_REFLECTION_ON
  vec2 place = v_screen.xy / v_screen.z;
#ifdef QYR_STREET_REFRACTION_ON
  place += (texture(_Noise, v_puddle.xy * 9.0 + _Time * 0.15).rg - 0.5) * 0.012;
#endif
  vec4 scene = texture(_GroundReflectionTex, place);
  mirrored = mix(mirrored, scene.rgb, scene.a * Saturate(_GroundReflectionTex_Texel.z));
#endif
  return mix(color * 0.85, mirrored, puddle);
}
#endif
