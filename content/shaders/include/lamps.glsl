// Light that is added to scenery: a second light map that flickers like fire, one lamp, and projected spots.
#include "include/lighting.glsl"
#include "include/sunlight.glsl"

VARYING vec4 v_map_uv;   // The light map, and the noise of its flames.
VARYING vec4 v_spot_uv;  // The lamp's cookie, and the projected spots.
VARYING vec3 v_lamp;
uniform vec4 _QyrDualLMCookieTexture_Texel;

#ifdef VERTEX
uniform vec4 _LightMap_Tiling;
uniform vec2 _FlamesNoiseUVGlobal;
uniform vec4 _QyrDualLMLightPos;
uniform vec3 _QyrDualLMLightColor;
uniform vec2 _QyrDualLMCookieScale;
uniform vec2 _QyrDualLMCookieUV;
uniform mat4 _LightsProjectionMatrixQYR;

void PlaceLamps(vec3 world, vec3 normal) {
  v_map_uv = vec4(Tiled(a_uv, _LightMap_Tiling), world.xz * 0.01 + _FlamesNoiseUVGlobal);
  vec2 scale = _QyrDualLMCookieScale == vec2(0) ? vec2(0.02) : _QyrDualLMCookieScale;
  vec2 from_lamp = (world.xz - _QyrDualLMLightPos.xz) * scale;
  v_spot_uv = vec4(from_lamp + 0.5 + _QyrDualLMCookieUV, Projected(_LightsProjectionMatrixQYR, world));
  // A lamp with a cookie says so by a w of 1, and reaches as far as the cookie does.
  float reach = _QyrDualLMLightPos.w == 1.0 ? Saturate(2.0 - 3.0 * length(from_lamp)) : LampReach(_QyrDualLMLightPos, world, normal);
  v_lamp = _QyrDualLMLightColor * reach;
}
#else
uniform sampler2D _LightMap;
uniform sampler2D _LM_Dual_Crossfade_Texture;
uniform sampler2D _FlameNoiseTexGlobal;
uniform sampler2D _QyrDualLMCookieTexture;
uniform sampler2D _ProjLightsTexQYR;
uniform vec4 _LightMap_Texel;
uniform vec4 _ProjLightsTexQYR_Texel;
uniform vec3 _ColorDouble;
uniform float _LM_Dual_Crossfade;

vec3 LampLight() {
  vec3 light = v_lamp * texture(_QyrDualLMCookieTexture, v_spot_uv.xy).rgb;
  vec3 flames = texture(_LM_Dual_Crossfade_Texture, v_map_uv.xy).rgb * texture(_FlameNoiseTexGlobal, v_map_uv.zw).r;
  light += flames * _ColorDouble * _LM_Dual_Crossfade;
  light += texture(_LightMap, v_map_uv.xy).rgb * Saturate(_LightMap_Texel.z);
  return light + texture(_ProjLightsTexQYR, v_spot_uv.zw).rgb * Saturate(_ProjLightsTexQYR_Texel.z);
}
#endif
