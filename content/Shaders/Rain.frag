#version 300 es
precision highp float;
// Raindrops on a puddle: a damped wave equation on a height field. Red holds the height now,
// green the height one step ago (both mapped from [-1, 1] to [0, 1]); each step a drop may land
// somewhere new, picked by hashing the time.
in vec2 v_uv;

uniform sampler2D _PrevTex;
uniform vec4 _TexelSize;  // 1 / width, 1 / height, width, height
uniform float _Damping;   // share of the wave kept per step
uniform float _DropRate;  // drops per second
uniform float _DropRadius; // in texture widths
uniform float u_time;

out vec4 fragColor;

float hash(float n) { return fract(sin(n) * 43758.5453); }

void main() {
    vec4 c = texture(_PrevTex, v_uv);
    float h = c.r * 2.0 - 1.0;
    float before = c.g * 2.0 - 1.0;
    float around = 0.0;
    around += texture(_PrevTex, v_uv + vec2(_TexelSize.x, 0.0)).r;
    around += texture(_PrevTex, v_uv - vec2(_TexelSize.x, 0.0)).r;
    around += texture(_PrevTex, v_uv + vec2(0.0, _TexelSize.y)).r;
    around += texture(_PrevTex, v_uv - vec2(0.0, _TexelSize.y)).r;
    around = around * 2.0 - 4.0;
    float next = (around * 0.5 - before) * _Damping;

    float slot = floor(u_time * _DropRate);
    vec2 drop = vec2(hash(slot * 1.31 + 0.7), hash(slot * 2.17 + 3.1));
    float d = distance(v_uv, drop);
    next -= 0.6 * (1.0 - smoothstep(0.0, _DropRadius, d)) * step(fract(u_time * _DropRate), 0.25);

    fragColor = vec4(clamp(next, -1.0, 1.0) * 0.5 + 0.5, h * 0.5 + 0.5, 0.0, 1.0);
}
