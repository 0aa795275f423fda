#version 300 es
// UI quads in screen pixels (origin bottom-left) over a screen of u_screenSize pixels.
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_extra;
in vec4 a_shape;

uniform vec2 u_screenSize;

out vec2 v_uv;
out vec4 v_color;
out vec4 v_extra;
out vec4 v_shape;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_extra = a_extra;
    v_shape = a_shape;
    gl_Position = vec4(a_position.xy / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
