// The start of every shader for `Graphics::Blit`.
#pragma cull Off
#pragma depth Off

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_position, 1);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Texel;

vec4 Tap(float right, float up) { return texture(_MainTex, v_uv + vec2(right, up) * _MainTex_Texel.xy); }
// The source's own pixel, unfiltered, which is far cheaper.
vec4 Pixel() { return texelFetch(_MainTex, ivec2(v_uv * _MainTex_Texel.zw), 0); }
#endif
