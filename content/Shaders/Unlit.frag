#version 300 es
precision highp float;
// Colour x texture, no lighting.
in vec2 v_uv;

uniform vec4 _Color;
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
    fragColor = _Color * texture(_MainTex, v_uv);
}
