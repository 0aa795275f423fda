#version 300 es
precision highp float;
// One directional light plus ambient over colour x texture; "_Reflectivity" mixes in the
// environment probe's picture.
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Reflectivity;

uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform samplerCube u_envCube;

out vec4 fragColor;

void main() {
    vec3 n = normalize(v_normal);
    vec4 base = _Color * texture(_MainTex, v_uv);
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse);
    if (_Reflectivity > 0.0) {
        vec3 r = reflect(normalize(v_worldPos - u_cameraPos), n);
        lit = mix(lit, texture(u_envCube, r).rgb, clamp(_Reflectivity, 0.0, 1.0));
    }
    fragColor = vec4(lit, base.a);
}
