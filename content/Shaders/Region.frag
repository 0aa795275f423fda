#version 300 es
precision highp float;
// A paint region. Inside the paint disc (centre _Center.xy in world x/z, radius _Radius times the
// bounding-circle diameter; the level maker raises a long region's maxRadius so a full disc
// covers it from any tap point) the region shows _Color with a wet, glossy rim; outside it, or
// with no paint at all (alpha 0), a clean primed-canvas look.
in vec3 v_worldPos;
in vec3 v_normal;

uniform vec4 _Color;
uniform vec4 _Center;
uniform float _Radius;
uniform float _BoundingCircleDiameter;

uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;

out vec4 fragColor;

const vec3 kCanvas = vec3(0.94, 0.93, 0.90);
const float kEdge = 0.025;   // soft edge of the disc, world units

void main() {
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(u_cameraPos - v_worldPos);

    float radius = _Radius * _BoundingCircleDiameter;
    float d = distance(v_worldPos.xz, _Center.xy);
    float inside = (1.0 - smoothstep(radius - kEdge, radius, d)) * step(0.001, _Color.a);

    // A thin darker band just inside the edge reads as wet paint still spreading.
    float rim = smoothstep(radius - 6.0 * kEdge, radius - kEdge, d) * inside;
    vec3 paint = mix(_Color.rgb, _Color.rgb * 0.82, rim * 0.6);
    vec3 base = mix(kCanvas, paint, inside);

    float diffuse = max(dot(n, -u_lightDir), 0.0);
    vec3 lit = base * (u_ambient + u_lightColor * diffuse);

    // Paint is glossy, the canvas is matte.
    vec3 h = normalize(-u_lightDir + toEye);
    float spec = pow(max(dot(n, h), 0.0), 48.0) * mix(0.04, 0.35, inside);
    lit += u_lightColor * spec;

    fragColor = vec4(lit, 1.0);
}
