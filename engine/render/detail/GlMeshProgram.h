// GlMeshProgram — one form of the mesh program (plain, or reading the sun's shadow map) with where
// its uniforms are, and a camera pass's uniforms set on it (private to the render module).
//
//     MeshProgram p;
//     if (!p.Build(glsl::kMeshVertex, glsl::kMeshFragment, error)) ...;
//     p.Use(pass, &frame.shadow, map.toMap(), map.texture());   // null shadow: the plain form
//
// The per-draw uniforms (`lit`, `fogColor`) are the pass's to set as its batches change.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1, cameraPos = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1,
          fogMode = -1, fogColor = -1, fogParams = -1, groundAmbient = -1, rim = -1, time = -1;
    GLint shadowToMap = -1, shadowOffset = -1, shadowParams = -1,
          shadowStrength = -1;  // the shadowed form's

    // Links the program and finds its uniforms; its texture reads unit 0, its shadow map unit 1.
    bool Build(const char* vs, const char* fs, std::string& error);
    void Release();

    // Binds the program with the pass's camera, light and fog; with `shadow`, also the map's
    // lookup, the map bound to unit 1. Leaves unit 0 active and the mesh depth test on.
    void Use(const CameraPass& pass, const ShadowPass* shadow, const Matrix4& shadowToMap,
             GLuint shadowTexture) const;
};

}  // namespace engine
