// What the engine gives every draw, and the way from an object's space to the screen.

uniform mat4 _WorldToClip;
uniform vec3 _Eye;
uniform float _Time;
uniform sampler2D _Noise;

#ifdef VERTEX
vec3 WorldPosition() { return vec4(a_position, 1) * a_model; }
vec3 WorldNormal() { return normalize(vec4(a_normal, 0) * a_model); }
vec3 WorldOrigin() { return vec4(0, 0, 0, 1) * a_model; }
vec2 Tiled(vec2 uv, vec4 tiling) { return uv * tiling.xy + tiling.zw; }
void Place(vec3 world) { gl_Position = _WorldToClip * vec4(world, 1); }
// After `Place`. The fragment stage divides by z to get its place on the screen, 0..1.
vec3 ScreenPlace() { return vec3((gl_Position.xy + gl_Position.w) * 0.5, gl_Position.w); }
#endif

float Saturate(float value) { return clamp(value, 0.0, 1.0); }
float Brightness(vec3 color) { return dot(color, vec3(0.3, 0.59, 0.11)); }
