// Painted water. Vertex colour tints it, and vertex alpha is its depth: 0 at the shore, where it is pale and foams.
// It ripples by itself; the scrolling components add their own movement.
#pragma queue Ground
#pragma tag RenderType Water
#pragma keywords QYR_SPECULAR_ON QYR_STREET_REFLECTION_ON WATER_REFLECTIVE WATER_REFRACTIVE FINE_DETAIL PROJECTED_FOAM
#pragma default _Color 0.1 0.34 0.46 1
#pragma default _ShallowColor 0.3 0.62 0.6 1
#pragma default _SkyColor 0.62 0.78 0.9 1
#pragma default _RippleScale 0.011
#pragma default _Flow 0.004 0.012
#pragma default _Mirror 0.4
#include "include/lighting.glsl"
#include "include/sunlight.glsl"

VARYING vec4 v_ripples;
VARYING vec4 v_body;  // Its colour, and its depth.
VARYING vec3 v_shade;
VARYING vec4 v_air;
VARYING vec3 v_screen;
VARYING vec2 v_glint;  // The slope that would mirror the sun into the eye.
VARYING vec2 v_foam;

#ifdef VERTEX
uniform vec3 _Color;
uniform vec3 _ShallowColor;
uniform float _RippleScale;
uniform vec2 _Flow;
uniform vec4 _BumpDirection;
uniform vec4 _BumpMap_Tiling;
uniform float _OffsetYHeightMap;
uniform vec4 _normals_uv_offset;
uniform vec4 _waves_uv_offset;
uniform vec4 _foams_uv_offset;
uniform mat4 _WaveMatrix;
uniform mat4 _WaterProjector;

void main() {
  const vec3 kUp = vec3(0, 1, 0);
  vec3 world = WorldPosition();
  Place(world);
  PlaceShadows(world, kUp);
  v_screen = ScreenPlace();

  vec2 uv = world.xz * _RippleScale;
  vec2 swell = (_WaveMatrix * vec4(uv * vec2(0.45, 0.8), 0, 1)).xy + _waves_uv_offset.xy + _waves_uv_offset.zw;
  vec2 chop = Tiled(uv * vec2(1.3, 2.9), _BumpMap_Tiling) + _normals_uv_offset.xy + _normals_uv_offset.zw;
  v_ripples = vec4(swell + vec2(0, _OffsetYHeightMap), chop) + _BumpDirection + vec4(_Flow, _Flow.yx * vec2(1.5, -5)) * _Time;
#ifdef PROJECTED_FOAM
  v_foam = Projected(_WaterProjector, world);
#else
  v_foam = uv * 4.0 + _foams_uv_offset.xy + _foams_uv_offset.zw - _Flow * _Time;
#endif

  v_body = vec4(mix(_ShallowColor, _Color, a_color.a) * a_color.rgb, a_color.a);
  v_shade = ShadeLight(world, kUp);
  v_air = Air(world);
  vec3 halfway = _ToSun + normalize(_Eye - world);
  v_glint = halfway.xz / max(halfway.y, 0.2);
}
#else
uniform vec3 _SkyColor;
uniform float _Mirror;
uniform sampler2D _FoamTex;
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _GroundReflectionTex;
uniform vec4 _ReflectionTex_Texel;
uniform vec4 _RefractionTex_Texel;
uniform vec4 _GroundReflectionTex_Texel;

// The scene's reflection, with alpha 0 where there is none.
vec4 Mirrored(vec2 place) {
#if defined(WATER_REFLECTIVE) || defined(WATER_REFRACTIVE)
  if (_ReflectionTex_Texel.z > 0.0) return texture(_ReflectionTex, place);
#endif
#ifdef QYR_STREET_REFLECTION_ON
  return texture(_GroundReflectionTex, place) * Saturate(_GroundReflectionTex_Texel.z);
#else
  return vec4(0);
#endif
}

void main() {
  vec3 swell = texture(_Noise, v_ripples.xy).rgb - 0.5;
  vec3 chop = texture(_Noise, v_ripples.zw + swell.rg * 0.08).rgb - 0.5;
  vec2 slope = swell.rg * 0.5 + chop.rg;
  vec2 place = v_screen.xy / v_screen.z + slope * 0.014;
  vec3 sunlight = Sunlight();
  vec3 light = v_shade + _SunLight * sunlight * max(_ToSun.y, 0.0);

  vec3 color = v_body.rgb * (1.0 + swell.b * 0.28) * light;
#if defined(WATER_REFRACTIVE) || defined(FINE_DETAIL)
  color = mix(color, texture(_RefractionTex, place).rgb * (0.4 + v_body.rgb), Saturate(_RefractionTex_Texel.z) * (0.8 - 0.5 * v_body.a));
#endif
  // The sky shows as brush strokes on the backs of the ripples.
  float stroke = smoothstep(0.16, 0.3, chop.b + swell.r * 0.45);
  color = mix(color, _SkyColor * (0.35 + 0.6 * light), 0.08 + 0.16 * stroke);
  vec4 mirrored = Mirrored(place);
  color = mix(color, mirrored.rgb * 0.8, mirrored.a * _Mirror);

  float foam = smoothstep(0.3, 0.18, v_body.a + chop.r * 0.35);
#if defined(PROJECTED_FOAM)
  foam = max(foam, texture(_FoamTex, clamp(v_foam + slope * 0.02, 0.0, 1.0)).a);
#elif defined(FINE_DETAIL)
  foam *= Saturate(texture(_Noise, v_foam).a * 2.0);
#endif
  color = mix(color, light * 0.9, foam * 0.75);
#ifdef QYR_SPECULAR_ON
  vec2 miss = slope * 0.9 - v_glint;
  color += GlintColor() * sunlight * (Saturate(1.0 - dot(miss, miss) * 160.0) * stroke * 0.7);
#endif
  o_color = vec4(color * v_air.a + v_air.rgb, 1);
}
#endif
