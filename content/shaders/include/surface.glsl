// The painted, sunlit surface that nearly everything has. A shader picks extras by including wind, burning, lamps or
// wetness and defining WIND, BURNING, LAMPS or WETNESS before this; SEE_THROUGH lets the colour's alpha count.
// DETAIL lays a small tiling grain over the painted ground, so that it stays crisp where the camera passes close.
// MOLTEN lets bright swirls drift over red-hot paint that glows by itself, so that melt churns.
#include "include/lighting.glsl"
#include "include/sunlight.glsl"
#pragma keywords TEXTURED QYR_SPECULAR_ON QYR_SNOW_ON QYR_DOODLE_ON BRDF
#pragma default _Color 1 1 1 1
#pragma default _SnowCover 1

// Paint and air are folded into the two lights unless something has to come between.
#if defined(TEXTURED) || defined(BURNING) || defined(LAMPS) || defined(WETNESS) || defined(MOLTEN)
#define AIR_APART
VARYING vec4 v_air;
#endif
#ifdef TEXTURED
VARYING vec2 v_uv;
#ifdef QYR_SNOW_ON
VARYING float v_snow;
#endif
#endif
#ifdef LAMPS
VARYING vec3 v_paint;
#endif
#ifdef DETAIL
#pragma default _DetailStrength 0
#pragma default _DetailAbove -1000
VARYING vec4 v_detail;  // The grain's place at two scales, so that its tiles do not line up into a visible grid.
VARYING float v_detail_share;
#endif
#ifdef MOLTEN
VARYING vec3 v_melt;  // The place on the map, and the share of the paint that is melt.
#endif
VARYING vec3 v_shade;
VARYING vec3 v_sun;
uniform vec4 _Color;

// Some of the paint shows through, or roads and baked shade would be lost.
vec3 Snowed(vec3 paint, float cover) {
  return mix(paint, vec3(0.8, 0.84, 0.92) * (0.62 + 0.6 * Brightness(paint)), cover * 0.88);
}

#ifdef VERTEX
uniform vec4 _MainTex_Tiling;
uniform vec4 _DetailTex_Tiling;
uniform float _DetailAbove;  // The height below which the ground is under water and takes no grain.
uniform vec3 _Glow;
uniform float _Gloss;
uniform float _SnowCover;
uniform mat4 _SnowProjectionMatrix;
uniform sampler2D _SnowTexGlobal;
uniform sampler2D _BRDFTex;

float SnowCover(vec3 world, vec3 normal) {
  float drift = textureLod(_SnowTexGlobal, (_SnowProjectionMatrix * vec4(world, 1)).xy, 0.0).r;
  return _SnowCover * Saturate(normal.y * 2.5 + drift * 1.2 - 2.0);
}

#ifdef MOLTEN
// Melt glows (little of it is shaded, alpha) and is far redder than it is blue; lamplit windows, at about 0.58 more red,
// and cool crystals stay still.
float MoltenShare(vec4 paint) {
  return Saturate((0.5 - paint.a) * 3.0) * Saturate((paint.r - paint.b) * 5.0 - 3.1);
}
#endif

void main() {
  vec3 world = WorldPosition();
#ifdef WIND
  world = Bent(world);
#endif
  vec3 normal = WorldNormal();
  Place(world);
  PlaceShadows(world, normal);

  vec3 paint = a_color.rgb * _Color.rgb;
#ifdef MOLTEN
  v_melt = vec3(world.xz, MoltenShare(a_color));
#endif
#if defined(QYR_SNOW_ON) && defined(TEXTURED)
  v_snow = SnowCover(world, normal);
#elif defined(QYR_SNOW_ON)
  paint = Snowed(paint, SnowCover(world, normal));
#endif
  v_shade = paint * mix(vec3(1), ShadeLight(world, normal), a_color.a) + _Glow;
  v_sun = paint * _SunLight * (SunShare(normal) * a_color.a);
  vec3 to_eye = normalize(_Eye - world);
#ifdef BRDF
  vec2 angles = vec2(dot(normal, _ToSun) * 0.5 + 0.5, dot(normal, to_eye));
  v_sun = paint * _SunLight * textureLod(_BRDFTex, clamp(angles, 0.02, 0.98), 0.0).rgb * a_color.a;
#endif
#ifdef QYR_SPECULAR_ON
  float glint = Saturate(dot(normal, normalize(_ToSun + to_eye)));
  glint *= glint;
  glint *= glint;
  glint *= glint;
  v_sun += GlintColor() * (glint * glint * _Gloss);
#endif

  vec4 air = Air(world);
#ifdef AIR_APART
  v_air = air;
#else
  v_shade = v_shade * air.a + air.rgb;
  v_sun *= air.a;
#endif
#ifdef TEXTURED
  v_uv = Tiled(a_uv, _MainTex_Tiling);
#endif
#ifdef DETAIL
  // The coarser sample is turned by about 37 degrees and is 2.7 times as large: the two never repeat together.
  const mat2 kTurn = mat2(0.8, 0.6, -0.6, 0.8);
  v_detail = vec4(Tiled(world.xz, _DetailTex_Tiling), kTurn * world.xz * (_DetailTex_Tiling.xy / 2.7));
  v_detail_share = Saturate(world.y - _DetailAbove);
#endif
#ifdef BURNING
  PlaceBurning(world);
#endif
#ifdef LAMPS
  v_paint = paint;
  PlaceLamps(world, normal);
#endif
#ifdef WETNESS
  PlaceWetness(world);
#endif
}
#else
uniform sampler2D _MainTex;
#ifdef DETAIL
uniform sampler2D _DetailTex;
uniform float _DetailStrength;
#endif
uniform sampler2D _Hatch0Global;
uniform sampler2D _Hatch1Global;
uniform sampler2D _HatchFaderGlobal;

// Pen strokes, denser in the dark. The fader says for each brightness how much of each hatch shows.
vec3 Hatched(vec3 color) {
  vec2 paper = gl_FragCoord.xy / 128.0;
  vec2 weights = 1.0 - texture(_HatchFaderGlobal, vec2(clamp(Brightness(color), 0.02, 0.98), 0.5)).rg;
  vec2 strokes = mix(vec2(1), vec2(texture(_Hatch0Global, paper).r, texture(_Hatch1Global, paper).r), weights);
  return mix(color, vec3(1, 0.97, 0.88), 0.45) * strokes.x * strokes.y;
}

void main() {
  vec4 color = vec4(v_shade + v_sun * Sunlight(), _Color.a);
#ifdef LAMPS
  color.rgb += v_paint * LampLight();
#endif
#ifdef TEXTURED
  vec4 texel = texture(_MainTex, v_uv);
#ifdef QYR_SNOW_ON
  texel.rgb = Snowed(texel.rgb, v_snow);
#endif
  color *= texel;
#endif
#ifdef DETAIL
  // Grey 0.5 leaves the paint alone; the mip maps fade the grain to that grey with distance.
  float grain = texture(_DetailTex, v_detail.xy).r + texture(_DetailTex, v_detail.zw).g - 1.0;
  color.rgb *= 1.0 + _DetailStrength * v_detail_share * grain;
#endif
#ifdef MOLTEN
  // Two swirls of the noise, in map units per tile and tiles a second, cross at different sizes and speeds, so the
  // pattern churns rather than slides; where both are high a vein glows brighter and yellower, elsewhere the crust dims.
  const float kMeltTile = 28.0, kMeltDrift = 0.16;
  vec2 place = v_melt.xy / kMeltTile;
  float swirl = 0.5 * (texture(_Noise, place + vec2(0.0, _Time * kMeltDrift)).r +
                       texture(_Noise, place * 1.7 - vec2(_Time * kMeltDrift * 0.7, 0.0)).g);
  color.rgb *= mix(1.0, 0.7 + 1.2 * smoothstep(0.48, 0.72, swirl), v_melt.z);
#endif
#ifdef BURNING
  color.rgb = Burnt(color.rgb);
#endif
#ifdef WETNESS
  color.rgb = Wet(color.rgb);
#endif
#ifdef AIR_APART
  color.rgb = color.rgb * v_air.a + v_air.rgb;
#endif
#ifdef QYR_DOODLE_ON
  color.rgb = Hatched(color.rgb);
#endif
#ifndef SEE_THROUGH
  color.a = 1.0;
#endif
  o_color = color;
}
#endif
