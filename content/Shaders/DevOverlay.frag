#version 300 es
// Vertex colour times the font atlas (whose white texel draws the flat shapes).
precision mediump float;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_font;

out vec4 o_color;

void main() {
    o_color = v_color * texture(u_font, v_uv);
}
