#version 300 es
// Particles, one instance each: i_posSize = centre (emitter space) and size, i_color = colour.
// Billboards spread the unit quad along the camera's right and up; mesh particles scale the
// mesh by the size. u_model carries emitter space to the world (identity for world-space
// simulation).
in vec3 a_position;
in vec2 a_uv;
in vec4 i_posSize;
in vec4 i_color;

uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform float u_billboard;

out vec2 v_uv;
out vec4 v_color;

void main() {
    vec3 center = (u_model * vec4(i_posSize.xyz, 1.0)).xyz;
    vec3 offset;
    if (u_billboard > 0.5)
        offset = (u_cameraRight * a_position.x + u_cameraUp * a_position.y) * i_posSize.w;
    else
        offset = mat3(u_model) * a_position * i_posSize.w;
    v_uv = a_uv;
    v_color = i_color;
    gl_Position = u_viewProj * vec4(center + offset, 1.0);
}
