#version 300 es
precision highp float;
// One directional light plus ambient over colour x texture; "_Reflectivity" mixes in the
// environment probe's picture. Without a texture or a reflectivity the variant built for the
// draw leaves that path out (see Shader.h): a white texel and a zero mix change nothing.
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;

uniform vec4 _Color;
#ifdef USE__MainTex
uniform sampler2D _MainTex;
#endif
#ifdef USE__Reflectivity
uniform float _Reflectivity;
uniform vec3 u_cameraPos;
uniform samplerCube u_envCube;
#endif

uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;

out vec4 fragColor;

void main() {
    vec3 n = normalize(v_normal);
#ifdef USE__MainTex
    vec4 base = _Color * texture(_MainTex, v_uv);
#else
    vec4 base = _Color;
#endif
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse);
#ifdef USE__Reflectivity
    if (_Reflectivity > 0.0) {
        vec3 r = reflect(normalize(v_worldPos - u_cameraPos), n);
        lit = mix(lit, texture(u_envCube, r).rgb, clamp(_Reflectivity, 0.0, 1.0));
    }
#endif
    fragColor = vec4(lit, base.a);
}
