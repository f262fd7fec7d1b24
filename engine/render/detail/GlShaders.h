// GLSL sources of the GL back end (private). One lit/unlit program for meshes, drawn instanced,
// and one for screen-space triangles (canvas, GUI, blits).
//
// The mesh program comes in forms (MeshForm): one that reads the sun's shadow map ("#define
// SHADOW_TAPS n", n the filtered taps per pixel) and one for water, whose normal moves with waves
// and which glints in the sun ("#define WATER"). They are forms and not branches on a uniform
// because a software rasteriser runs both sides of a branch for every pixel: the waves cost the
// whole frame about a third of its pixel work when they were a branch.
// The shadow map itself is drawn by the depth program, from the casters' model matrices alone.
#pragma once

#include <string>
#include <string_view>

namespace engine::glsl {

// `source` with `defines` inserted after its #version line.
inline std::string WithDefine(std::string_view source, std::string_view defines) {
    const std::size_t line = source.find('\n');
    if (line == std::string_view::npos) return std::string(source);
    std::string out(source.substr(0, line + 1));
    out += defines;
    out += source.substr(line + 1);
    return out;
}

// A form of the mesh program's `source` (vertex or fragment): reading the shadow map with `taps`
// taps (0: not), and water's or not. Every maker of a form goes through here, so that a form's
// sources are the same text wherever it is built (the driver's cache keys on them).
inline std::string MeshForm(std::string_view source, int shadowTaps, bool water) {
    std::string defines;
    if (shadowTaps > 0) defines += "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
    if (water) defines += "#define WATER\n";
    return WithDefine(source, defines);
}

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
#ifdef SHADOW_TAPS
uniform mat4 uShadowToMap;   // world -> map uv and depth
uniform float uShadowOffset; // world units along the normal that the lookup starts from
uniform vec3 uLightDir;
out vec3 vShadow;
#endif
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vUV = aUV * iUvST.xy + iUvST.zw;
    vColor = iColor;
    vDist = length(world.xyz - uCameraPos);
#ifdef SHADOW_TAPS
    // Looked up a little off the surface, more so where the light grazes it: a surface never
    // shadows itself (no acne), and the offset stays within a texel or two (no gap under casters).
    vec3 n = normalize(vNormal);
    float grazing = 1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0);
    vShadow = (uShadowToMap * vec4(world.xyz + n * uShadowOffset * (0.4 + grazing), 1.0)).xyz;
#endif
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
uniform float uTime;       // seconds, looping each minute
out vec4 fragColor;

#ifdef SHADOW_TAPS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;  // one texel in uv (x, y), fade start and end (camera distance)
uniform float uShadowStrength;  // the share of the light a full shadow takes away
// How much of the sun reaches this point: each tap compares four texels and blends them.
float Sunlit() {
    vec3 s = vec3(vShadow.xy, min(vShadow.z, 1.0));
    vec2 t = uShadowParams.xy;
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, s);
#elif SHADOW_TAPS == 4
    float lit = 0.25 * (texture(uShadowMap, s + vec3(-0.5 * t.x, -0.5 * t.y, 0.0)) +
                        texture(uShadowMap, s + vec3(0.5 * t.x, -0.5 * t.y, 0.0)) +
                        texture(uShadowMap, s + vec3(-0.5 * t.x, 0.5 * t.y, 0.0)) +
                        texture(uShadowMap, s + vec3(0.5 * t.x, 0.5 * t.y, 0.0)));
#else
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, s + vec3(x * t.x, y * t.y, 0.0));
    lit /= 9.0;
#endif
    float fade = smoothstep(uShadowParams.z, uShadowParams.w, vDist);
    return 1.0 - uShadowStrength * (1.0 - lit) * (1.0 - fade);
}
#else
float Sunlit() { return 1.0; }
#endif

#ifdef WATER
// Water: the normal tilted by three crossing trains of waves, each a whole number of cycles per
// minute so that the loop of uTime never shows.
vec3 WaterNormal(vec3 n) {
    const float kTau = 6.2831853;
    const float w = kTau / 60.0;
    vec2 p = vWorld.xz;
    const vec2 d1 = vec2(0.0, 1.0), d2 = vec2(0.8, 0.6), d3 = vec2(-0.6, 0.8);
    vec2 g = d1 * 0.12 * cos(kTau / 21.0 * dot(d1, p) - 40.0 * w * uTime) +
             d2 * 0.09 * cos(kTau / 9.0 * dot(d2, p) - 57.0 * w * uTime) +
             d3 * 0.07 * cos(kTau / 5.0 * dot(d3, p) + 71.0 * w * uTime);
    return normalize(n + vec3(-g.x, 0.0, -g.y) * max(n.y, 0.0));
}
#endif

// The share of the surface's own colour that the fog leaves. Both exponential modes share one
// exp: the rasteriser works out every formula here for every pixel, whatever the mode.
float Unfogged() {
    if (uFogMode == 0) return 1.0;
    if (uFogMode == 1) return (uFogParams.y - vDist) / max(uFogParams.y - uFogParams.x, 1e-4);
    float k = uFogParams.z * vDist;
    return exp(-(uFogMode == 3 ? k * k : k));
}

void main() {
    vec4 c = texture(uTex, vUV) * vColor;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
#ifdef WATER
        n = WaterNormal(n);
#endif
        vec3 v = normalize(uCameraPos - vWorld);
        float sunlit = Sunlit();
        vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
        c.rgb *= ambient + uLightColor * (sunlit * max(dot(n, -uLightDir), 0.0));
        // Rim: strongest where the surface turns away from the eye, none on flat ground.
        float edge = 1.0 - max(dot(n, v), 0.0);
        c.rgb += uRim * (edge * edge * edge * (1.0 - abs(n.y))) * vColor.rgb;
#ifdef WATER
        // The sun's glint on the waves.
        c.rgb += uLightColor * (0.9 * sunlit * pow(max(dot(n, normalize(v - uLightDir)), 0.0), 80.0));
#endif
    }
    c.rgb = mix(uFogColor, c.rgb, clamp(Unfogged(), 0.0, 1.0));
    fragColor = c;
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (iModel * vec4(aPos, 1.0)); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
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
