// The GL back end's drawing states, set the same way by the frame's passes and by the start-up
// warm-up (private). The driver compiles shader code per combination of program, blend, depth and
// sampling state, so the warm-up only saves that work when it sets states exactly as a frame does.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/detail/MipChain.h"

namespace engine::glstate {

// Compiles and links a program; 0 with `error` set when the context cannot.
inline GLuint CompileShader(GLenum type, const char* src, std::string& error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

inline GLuint LinkProgram(const char* vs, const char* fs, std::string& error) {
    const GLuint v = CompileShader(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    const GLuint f = CompileShader(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Sampling of the bound texture.
inline void ApplySampling(FilterMode filter, TextureWrapMode wrapMode, bool hasMips) {
    const bool linear = filter == FilterMode::Bilinear;
    const GLint mag = linear ? GL_LINEAR : GL_NEAREST;
    const GLint min =
        hasMips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Anisotropic filtering of the bound mipmapped texture, at most `level` samples (a level of 1 or
// less leaves the default); dropped without the extension. A software driver compiles apart for
// sampling with and without it.
inline void ApplyAnisotropy(int level) {
    if (level <= 1 || !epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) return;
    GLfloat most = 1.f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                    level < most ? static_cast<GLfloat>(level) : most);
}

// Fills the bound texture with an RGBA8 picture, and with its smaller levels when `mips`: made on
// the CPU (MipChain.h), since a software driver's own mipmap generation first compiles a blitting
// program of its own. (GL reads only the levels a picture's size calls for, so those of an earlier,
// larger picture in the same texture never draw.)
inline void UploadPicture(int width, int height, const std::uint8_t* rgba, bool mips) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!mips) return;
    const auto levels = MakeMipChain(
        width, height, std::span<const std::uint8_t>(rgba, std::size_t(width) * height * 4));
    GLint level = 0;
    for (const MipLevel& m : levels)
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, m.width, m.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, m.rgba.data());
}

// Front faces wind clockwise (see ClipSpace.h); back faces are the ones culled.
inline void ApplyWinding() {
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

// The plain white texture of untextured draws, sampled as texts are (bilinear, clamped, one level,
// neither side a power of two): a software driver compiles shader code per sampling state, so
// untextured and text draws share it. Leaves the texture bound.
inline GLuint MakeWhiteTexture() {
    std::array<std::uint8_t, 3 * 3 * 4> white;
    white.fill(255);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    ApplySampling(FilterMode::Bilinear, TextureWrapMode::Clamp, false);
    return t;
}

inline const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Blending and depth writes of a mesh batch: transparent batches test depth but do not write it.
inline void ApplyMeshBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The blending of the overlay (canvas and GUI) over the frame.
inline void ApplyOverlayBlend() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Depth state of a mesh pass.
inline void ApplyMeshDepth() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// Sampling of the bound shadow map: each lookup compares four texels with the given depth and
// blends the results; outside the map everything is lit.
inline void ApplyShadowSampling() {
    const GLfloat lit[4] = {1, 1, 1, 1};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

// The depth pass of the shadow map (on), and back to a mesh pass's defaults (off): front faces
// only, a depth offset that grows with the slope, casters nearer than the box clamped onto it.
inline void ApplyShadowCasting(bool on) {
    if (on) {
        ApplyMeshDepth();
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_CLAMP);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.f);
    } else {
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_CLAMP);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Points the per-instance attributes (locations 3..11) of the bound vertex array at the instances
// from `base` bytes into the bound array buffer.
inline void PointInstances(std::size_t base) {
    constexpr GLsizei st = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, st,
                              Offset(base + offsetof(InstanceData, model) + c * sizeof(Vector4)));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, st,
                          Offset(base + offsetof(InstanceData, normal0)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, st,
                          Offset(base + offsetof(InstanceData, normal1)));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, st,
                          Offset(base + offsetof(InstanceData, normal2)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, st,
                          Offset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, st,
                          Offset(base + offsetof(InstanceData, uvST)));
}

// Whether a draw can say where its instances begin (GL 4.2 or ARB_base_instance). Then every
// mesh's vertex array points at the start of the instance buffer once, and nothing about the
// vertex layout changes from draw to draw: with the instance attributes pointed anew at each
// batch's instances, llvmpipe compiled new vertex code for some batches in the middle of a run
// (20 to 45 ms each, in a run's first frames and later), for layouts no warm-up could foresee.
inline bool HasBaseInstance() {
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
}

// Draws `count` instances of the bound mesh's `indexCount` indices, from instance `first` of
// `instances` (the instance buffer) on. With `baseInstance` the vertex array points at that
// buffer's start already; without, its instance attributes are pointed at `first`.
inline void DrawInstances(GLsizei indexCount, std::uint32_t first, std::uint32_t count,
                          GLuint instances, bool baseInstance) {
    if (baseInstance) {
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                            GLsizei(count), first);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    PointInstances(std::size_t(first) * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
}

// The per-vertex attributes (0..2) of a mesh and the instance divisors of 3..11, for the bound
// vertex array and array buffer.
inline void DescribeMeshVertices() {
    constexpr GLsizei vs = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vs, Offset(offsetof(Vertex, uv)));
    for (GLuint a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

// The screen-space vertices of the overlay, for the bound vertex array and array buffer.
inline void DescribeUiVertices() {
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, color)));
}

}  // namespace engine::glstate
