// What dims the sun: clouds, cast shadows and its cookie. Call `PlaceShadows` for each vertex, `Sunlight` for each fragment.
#include "include/common.glsl"
#include "include/shadow_map.glsl"
#pragma keywords QYR_CLOUDS_ON QYR_SHADOWS_ON SUN_COOKIE NO_SHADOWS QYR_REFLECTION_REPLACEMENT_ON

#if defined(QYR_CLOUDS_ON) && !defined(QYR_REFLECTION_REPLACEMENT_ON)
#define CLOUDS
VARYING vec2 v_cloud;
uniform mat4 _CloudProjectionMatrix;
uniform sampler2D _CloudTex;
uniform vec3 _CloudShadowColorGlogal;
#endif

#if defined(QYR_SHADOWS_ON) && !defined(NO_SHADOWS)
#define SHADOWS
VARYING vec3 v_shadow;
uniform mat4 _ShadowMatrixGlobalQYR;
uniform sampler2D _ShadowTextureGlobalQYR;
uniform vec3 _ShadowColorGlobalQYR;
#endif

#ifdef SUN_COOKIE
VARYING vec2 v_cookie;
uniform mat4 _SunCookieMatrix;
uniform sampler2D _SunCookie;
#endif

#ifdef VERTEX
vec2 Projected(mat4 projection, vec3 world) {
  vec4 place = projection * vec4(world, 1);
  return place.xy / place.w;
}

void PlaceShadows(vec3 world, vec3 normal) {
#ifdef CLOUDS
  v_cloud = Projected(_CloudProjectionMatrix, world);
#endif
#ifdef SHADOWS
  // Looking a little way off the surface keeps it from shading itself.
  vec3 lifted = world + normal * 0.5;
  v_shadow = vec3(Projected(_ShadowMatrixGlobalQYR, lifted), lifted.y);
#endif
#ifdef SUN_COOKIE
  v_cookie = Projected(_SunCookieMatrix, world);
#endif
}
#else
vec3 Sunlight() {
  vec3 light = vec3(1);
#ifdef CLOUDS
  light = mix(_CloudShadowColorGlogal, light, textureLod(_CloudTex, v_cloud, 0.0).r);
#endif
#ifdef SHADOWS
  vec2 from_middle = abs(v_shadow.xy - 0.5);
  float inside = Saturate((0.5 - max(from_middle.x, from_middle.y)) * 40.0);
  float shadow = ShadowAt(textureLod(_ShadowTextureGlobalQYR, v_shadow.xy, 0.0).rgb, v_shadow.z);
  light *= mix(vec3(1), _ShadowColorGlobalQYR, shadow * inside);
#endif
#ifdef SUN_COOKIE
  light *= texture(_SunCookie, v_cookie).rgb;
#endif
  return light;
}
#endif
