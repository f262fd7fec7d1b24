// GLSL sources of the GL back end (private). One lit/unlit program for meshes, drawn instanced,
// and one for screen-space triangles (canvas, GUI, blits).
#pragma once

namespace engine::glsl {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 iModel;   // locations 3..6
layout(location = 7) in vec3 iN0;
layout(location = 8) in vec3 iN1;
layout(location = 9) in vec3 iN2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvST;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vDist;
out vec3 vWorld;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vUV = aUV * iUvST.xy + iUvST.zw;
    vColor = iColor;
    vDist = length(world.xyz - uCameraPos);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vDist;
uniform sampler2D uTex;
uniform int uLit;
uniform vec3 uLightDir;    // the way light travels
uniform vec3 uLightColor;  // colour * intensity
uniform vec3 uAmbient;        // what faces up
uniform vec3 uGroundAmbient;  // what faces down
uniform vec3 uRim;            // edge light of upright surfaces
uniform vec3 uCameraPos;
in vec3 vWorld;
uniform int uFogMode;      // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, end, density
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUV) * vColor;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
        c.rgb *= ambient + uLightColor * max(dot(n, -uLightDir), 0.0);
        // Rim: strongest where the surface turns away from the eye, none on flat ground.
        vec3 v = normalize(uCameraPos - vWorld);
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * (1.0 - abs(n.y));
        c.rgb += uRim * rim * vColor.rgb;
    }
    if (uFogMode != 0) {
        float f;
        if (uFogMode == 1) f = (uFogParams.y - vDist) / max(uFogParams.y - uFogParams.x, 1e-4);
        else if (uFogMode == 2) f = exp(-uFogParams.z * vDist);
        else { float k = uFogParams.z * vDist; f = exp(-k * k); }
        c.rgb = mix(uFogColor, c.rgb, clamp(f, 0.0, 1.0));
    }
    fragColor = c;
}
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

}  // namespace engine::glsl
