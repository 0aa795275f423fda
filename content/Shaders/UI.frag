#version 300 es
precision highp float;
// v_extra: position from the element's centre and its half size (element units).
// v_shape: corner radius, kind (0 image, 1 glyph: coverage in red, 2 flat colour: no texture),
//          radial start angle (radians) and radial share (negative: anticlockwise; beyond +-1:
//          no radial cut).
in vec2 v_uv;
in vec4 v_color;
in vec4 v_extra;
in vec4 v_shape;

uniform sampler2D _MainTex;

out vec4 fragColor;

const float kTau = 6.28318531;

void main() {
    vec4 c = v_color;
    if (v_shape.y < 0.5)
        c *= texture(_MainTex, v_uv);
    else if (v_shape.y < 1.5)
        c.a *= texture(_MainTex, v_uv).r;
    float radius = v_shape.x;
    if (radius > 0.0) {
        vec2 q = abs(v_extra.xy) - v_extra.zw + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float aa = max(fwidth(d), 1e-4);
        c.a *= 1.0 - smoothstep(-0.5 * aa, 0.5 * aa, d);
    }
    if (abs(v_shape.w) <= 1.0) {
        float a = atan(v_extra.y, v_extra.x);
        float turned = v_shape.w >= 0.0 ? v_shape.z - a : a - v_shape.z; // clockwise: angles fall
        if (mod(turned, kTau) > abs(v_shape.w) * kTau) discard;
    }
    fragColor = c;
}
