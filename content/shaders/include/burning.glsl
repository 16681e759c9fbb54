// Burns a surface. With HOLES it goes where the noise is below "_Cutoff"; without, it only chars.
#include "include/common.glsl"
#pragma keywords QYR_FREEZE_LIGHT_ON
#pragma default _BurnScale 0.035

VARYING vec3 v_burn;  // Where to read the noise, and how far outside the fire's circle it is.

#ifdef VERTEX
uniform float _BurnScale;
uniform vec3 _Fire_Center;
uniform float _Fire_Offset;

void PlaceBurning(vec3 world) {
  v_burn.xy = (a_position.xz + a_position.y * vec2(0.7, 0.5)) * _BurnScale;
  v_burn.z = _Fire_Offset > 0.0 ? distance(world, _Fire_Center) - _Fire_Offset : 1e3;
}
#else
uniform float _Cutoff;
uniform float _Fire_Cutoff;
uniform sampler2D _DissolveTex;
uniform sampler2D _DissolveBumpMap;
uniform sampler2D _FreezeTexGlobal;
uniform vec4 _DissolveTex_Texel;

vec3 EmberColor(float heat) {
#ifdef QYR_FREEZE_LIGHT_ON
  return texture(_FreezeTexGlobal, vec2(clamp(heat, 0.02, 0.98), 0.5)).rgb * heat;
#else
  return vec3(1.7, 0.45, 0.08) * heat + vec3(0, 0.5, 0.3) * heat * heat * heat;
#endif
}

vec3 Burnt(vec3 color) {
  float noise = _DissolveTex_Texel.z > 0.0 ? texture(_DissolveTex, v_burn.xy).r : texture(_Noise, v_burn.xy).r;
  noise = clamp(noise, 0.01, 0.99);
#ifdef HOLES
  if (noise < _Cutoff) discard;
  float charred = Saturate(_Cutoff * 8.0) * Saturate(1.5 - (noise - _Cutoff) * 4.0);
  float heat = Saturate(_Fire_Cutoff * 12.0) * Saturate(1.0 - (noise - max(_Fire_Cutoff, _Cutoff)) * 9.0);
#else
  float charred = Saturate((_Cutoff * 0.9 - noise) * 6.0);
  float heat = Saturate((_Cutoff * 0.45 - noise) * 5.0);
#endif
  float outside = v_burn.z + (noise - 0.5) * 8.0;
  charred = max(charred, Saturate(0.5 - outside * 0.25));
  heat = max(heat, Saturate(1.0 - abs(outside) * 0.5));
  float crust = 0.1 + 0.12 * texture(_DissolveBumpMap, v_burn.xy * 3.0).g;
  return color * mix(1.0, crust, charred) + EmberColor(heat);
}
#endif
