// Pass 1 shrinks the picture and keeps what is bright, pass 2 blurs that, and pass 0 lays it over the picture.
#pragma passes 3
#include "include/image.glsl"

#ifdef FRAGMENT
uniform vec4 _Parameter;  // The blur's reach, nothing, the threshold, the intensity.
uniform sampler2D _Bloom;

void main() {
#if PASS == 1
  vec3 color = (Tap(-1.0, -1.0) + Tap(1.0, 1.0) + Tap(-1.0, 1.0) + Tap(1.0, -1.0)).rgb * 0.25;
  o_color = vec4(max(color - _Parameter.z, 0.0) * _Parameter.w, 1);
#elif PASS == 2
  float a = _Parameter.x * 0.9;
  float b = _Parameter.x * 2.4;
  o_color = (Tap(a, a) + Tap(-a, a) + Tap(a, -a) + Tap(-a, -a)) * 0.15 +
            (Tap(b, 0.0) + Tap(-b, 0.0) + Tap(0.0, b) + Tap(0.0, -b)) * 0.1;
#else
  o_color = Pixel() + vec4(texture(_Bloom, v_uv).rgb, 0);
#endif
}
#endif
