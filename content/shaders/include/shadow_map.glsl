// A shadow map is white where the sun gets through. Elsewhere red is 0, and green and blue hold the height of the
// topmost caster: green coarsely through the air, blue finely near the ground. A plain grey picture therefore reads as
// shadows from far above, and a shadow map as a layer of clouds.

const float kShadowTop = 60.0;
const vec2 kShadowSpans = vec2(200, 64);

vec3 EncodeCaster(float height) {
  float below_top = kShadowTop - height;
  return vec3(0, vec2(below_top, below_top - kShadowSpans.x) / kShadowSpans);
}

// 0..1. Filtering has mixed white into the edges, and that is taken out again before the heights are compared.
float ShadowAt(vec3 texel, float height) {
  float cover = 1.0 - texel.r;
  float caster = kShadowTop - dot(texel.gb - texel.r, kShadowSpans) / max(cover, 0.01);
  return cover * clamp(caster - height - 0.7, 0.0, 1.0);
}
