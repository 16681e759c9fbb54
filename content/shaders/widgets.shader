// The widget toolkit's batches. They come in world space and already clipped.
#pragma queue Overlay
#pragma blend Alpha
#pragma cull Off
#pragma depth Off

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
uniform mat4 _WorldToClip;

void main() {
  v_uv = a_uv;
  // Colours are stored at half strength, so that a hovered button can be brighter than its picture.
  v_color = vec4(a_color.rgb * 2.0, a_color.a);
  gl_Position = _WorldToClip * vec4(a_position, 1.0);
}
#else
uniform sampler2D _MainTex;

void main() { o_color = texture(_MainTex, v_uv) * v_color; }
#endif
