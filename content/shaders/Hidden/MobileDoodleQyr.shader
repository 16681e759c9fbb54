// Ink outlines and a thin wash of colour, on squared paper.
#include "include/image.glsl"

#ifdef FRAGMENT
void main() {
  vec3 color = Pixel().rgb;
  vec3 change = abs(Tap(1.5, 0.0).rgb - color) + abs(Tap(0.0, 1.5).rgb - color);
  float ink = smoothstep(0.12, 0.4, change.r + change.g + change.b);
  vec2 cell = fract(gl_FragCoord.xy / 24.0);
  vec3 paper = mix(vec3(0.97, 0.95, 0.87), vec3(0.8, 0.87, 0.93), step(min(cell.x, cell.y), 0.045));
  o_color = vec4(mix(paper * (0.45 + 0.65 * color), vec3(0.1, 0.12, 0.3), ink), 1);
}
#endif
