#version 300 es
precision highp float;
// Particle colour x material colour x texture; "_Softness" > 0 rounds billboards off with a
// soft edge of that share of the radius.
in vec2 v_uv;
in vec4 v_color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Softness;
uniform float u_billboard;

out vec4 fragColor;

void main() {
    vec4 c = v_color * _Color * texture(_MainTex, v_uv);
    if (_Softness > 0.0 && u_billboard > 0.5) {
        float d = length(v_uv - 0.5) * 2.0;
        c.a *= 1.0 - smoothstep(1.0 - clamp(_Softness, 0.0, 1.0), 1.0, d);
    }
    fragColor = c;
}
