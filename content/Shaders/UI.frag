#version 300 es
precision highp float;
// v_extra: position from the element's centre and its half size (element units).
// v_shape: corner radius, kind (0 image, 1 glyph: coverage in red, 2 image with a radial fill),
//          radial start angle (radians) and radial share (negative: anticlockwise).
in vec2 v_uv;
in vec4 v_color;
in vec4 v_extra;
in vec4 v_shape;

uniform sampler2D _MainTex;

out vec4 fragColor;

const float kTau = 6.28318531;

void main() {
    vec4 c = v_color;
    vec4 texel = texture(_MainTex, v_uv);
    if (abs(v_shape.y - 1.0) < 0.5)
        c.a *= texel.r;
    else
        c *= texel;
    float radius = v_shape.x;
    if (radius > 0.0) {
        vec2 q = abs(v_extra.xy) - v_extra.zw + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float aa = max(fwidth(d), 1e-4);
        c.a *= 1.0 - smoothstep(-0.5 * aa, 0.5 * aa, d);
    }
    if (v_shape.y > 1.5) {
        float a = atan(v_extra.y, v_extra.x);
        float turned = v_shape.w >= 0.0 ? v_shape.z - a : a - v_shape.z; // clockwise: angles fall
        if (mod(turned, kTau) > abs(v_shape.w) * kTau) discard;
    }
    fragColor = c;
}
