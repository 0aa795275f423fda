#version 300 es
// The developer overlay's triangles, in pixels of a screen of u_screenSize pixels from its
// top-left corner, y down.
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;

uniform vec2 u_screenSize;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    vec2 p = a_position / u_screenSize * 2.0 - 1.0;
    gl_Position = vec4(p.x, -p.y, 0.0, 1.0);
}
