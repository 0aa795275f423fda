#version 300 es
// Paint regions: world position for the paint disc, and the world normal turned by the level's
// normal rotation (three rows pushed every frame) so the lighting sways gently over the picture.
in vec3 a_position;
in vec3 a_normal;

uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec4 _NormalRotation0;
uniform vec4 _NormalRotation1;
uniform vec4 _NormalRotation2;

out vec3 v_worldPos;
out vec3 v_normal;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    vec3 n = u_normalMatrix * a_normal;
    // Before the level has pushed its first rotation the rows are zero: keep the plain normal.
    if (dot(_NormalRotation0.xyz, _NormalRotation0.xyz) > 1e-6) {
        n = vec3(dot(_NormalRotation0.xyz, n), dot(_NormalRotation1.xyz, n), dot(_NormalRotation2.xyz, n));
    }
    v_normal = n;
    gl_Position = u_viewProj * world;
}
