/*
 * Draws one tiny triangle per requested combination of program, blending and sampling, so that the
 * driver meets that state before a real frame does. WorkerPrograms links a program and assigns its
 * texture units, then DrawState makes a matching picture and picks the mesh, overlay or depth-only
 * path. The states come from the same glstate helpers and shader sources that the real passes use,
 * and must stay in step with them. Objects made for a draw are deleted after it, while linked
 * programs live as long as their WorkerPrograms. A current GL context is needed throughout,
 * destructors included.
 */
#include "engine/render/detail/GlWarmDraw.h"

#include <cstdint>
#include <vector>

#include "engine/render/ShadowSettings.h"
#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/GlStates.h"

namespace engine::warmdraw {

namespace {

// The driver's compiled code tells only whether a texture filters anisotropically, not how much.
constexpr int kWarmAnisotropy = 8;

}  // namespace

// Leaves its framebuffer bound and the viewport at 4 x 4, so draws can follow at once. The depth
// buffer carries stencil bits, hence the combined attachment point.
TinyTarget::TinyTarget() {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 4, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    glViewport(0, 0, 4, 4);
}

// Binds the default framebuffer first, so the one being deleted is no longer in use.
TinyTarget::~TinyTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
}

namespace {

// A small picture sampled as `s` says, its sides powers of two or not as `s` asks (4 or 3
// pixels), uploaded as the back end uploads pictures. Leaves the texture bound.
GLuint MakeTexture(const WarmSampling& s) {
    // The sides are chosen separately, so a picture can be 4 x 3: 48 bytes, all 255, which is
    // opaque white.
    const int w = s.powerOfTwoWidth ? 4 : 3, h = s.powerOfTwoHeight ? 4 : 3;
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4, 255);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Binds to whichever unit is active; the programs read uTex from unit 0, so that unit has to
    // be active here.
    glstate::UploadPicture(w, h, pixels.data(), s.mips);
    glstate::ApplySampling(s.filter, s.wrap, s.mips);
    if (s.anisotropic) glstate::ApplyAnisotropy(kWarmAnisotropy);
    return t;
}

// The sun's depth map as GlShadowMap makes it (16-bit depth, compared, bilinear), bound to unit 1
// where the shadowed program reads it; leaves unit 0 active.
struct TinyShadowMap {
    GLuint texture = 0;
    TinyShadowMap() {
        glGenTextures(1, &texture);
        // Unit 1 matches the value Fresh gives uShadowMap. The picture on unit 0 stays bound
        // beside it.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 4, 4, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glstate::ApplyShadowSampling();
        glActiveTexture(GL_TEXTURE0);
    }
    // Deleting a bound texture also clears its binding, so unit 1 is left empty for the next
    // state.
    ~TinyShadowMap() { glDeleteTextures(1, &texture); }
};

// A depth-only target of the shadow map's format, as GlShadowMap draws into it.
struct TinyDepthTarget {
    GLuint fbo = 0, depth = 0;
    // Its texture replaces the picture on the active unit, which does no harm because the depth
    // program samples nothing. The framebuffer stays bound for the draw that follows.
    TinyDepthTarget() {
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 4, 4, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glstate::ApplyShadowSampling();
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    ~TinyDepthTarget() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &depth);
    }
};

// One mesh triangle with one instance, in the layout of GlBackend's meshes.
void DrawMesh(GLuint program, BlendMode blend) {
    // The corners run clockwise with y up, the order ApplyWinding treats as front-facing. Texture
    // coordinates reach 2 where positions reach 3, so they span 0 to 1 across the square from -1
    // to 1.
    const std::array<Vertex, 3> tri{Vertex{{-1, -1, 0}, {0, 0, -1}, {0, 0}},
                                    Vertex{{-1, 3, 0}, {0, 0, -1}, {0, 2}},
                                    Vertex{{3, -1, 0}, {0, 0, -1}, {2, 0}}};
    const std::array<std::uint32_t, 3> idx{0, 1, 2};
    InstanceData inst;
    inst.model = Matrix4(1.f);
    // The normal matrix is the identity, one column per field. PointInstances reads three floats
    // of each, so the fourth is never used.
    inst.normal0 = {1, 0, 0, 0};
    inst.normal1 = {0, 1, 0, 0};
    inst.normal2 = {0, 0, 1, 0};
    inst.color = {1, 1, 1, 1};
    // Scale 1 and offset 0: the vertex shader passes the texture coordinates through unchanged.
    inst.uvST = {1, 1, 0, 0};
    GLuint vao = 0, buffers[3] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(3, buffers);
    // Bound before the buffers are described, because the vertex array records the attribute
    // layout and the index buffer binding.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri.data(), GL_STATIC_DRAW);
    glstate::DescribeMeshVertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx.data(), GL_STATIC_DRAW);
    // An attribute pointer captures the array buffer bound when it is set. The instance buffer
    // therefore replaces the vertex buffer only after DescribeMeshVertices, and before
    // PointInstances.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, sizeof inst, &inst, GL_STATIC_DRAW);
    glstate::PointInstances(0);
    glUseProgram(program);
    glstate::ApplyMeshDepth();
    glEnable(GL_CULL_FACE);
    glstate::ApplyMeshBlend(blend);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(3, buffers);
}

// One overlay triangle, in the layout and blending of GlBackend::DrawOverlay (Transparent) or of
// a blit (Opaque).
void DrawOverlay(GLuint program, BlendMode blend) {
    // The legs are 8 long, so the square from 0 to 4 fits inside: its far corner (4, 4) lies on
    // the long edge, with texture coordinates (1, 1). Depth testing and culling are not touched
    // here and stay as earlier calls left them.
    const std::array<UiVertex, 3> tri{UiVertex{{0, 0}, {0, 0}, {1, 1, 1, 1}},
                                      UiVertex{{0, 8}, {0, 2}, {1, 1, 1, 1}},
                                      UiVertex{{8, 0}, {2, 0}, {1, 1, 1, 1}}};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri.data(), GL_STATIC_DRAW);
    glstate::DescribeUiVertices();
    glUseProgram(program);
    if (blend == BlendMode::Opaque)
        glDisable(GL_BLEND);
    else
        glstate::ApplyOverlayBlend();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}

}  // namespace

// With a renderer name given, this context must report exactly the same one; with an empty name,
// GlWarmUp::Helps decides from the context's own. The null test comes first because glGetString
// can return null and neither comparison may see that.
WorkerPrograms::WorkerPrograms(const std::string& renderer) {
    const auto* mine = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    usable_ = mine && (renderer.empty() ? GlWarmUp::Helps(mine) : renderer == mine);
}

WorkerPrograms::~WorkerPrograms() {
    for (const GLuint p : programs_)
        if (p) glDeleteProgram(p);
}

// Links anew on each call and keeps ownership, so callers must not delete the result. One failed
// link clears usable_, and later calls return 0 without trying again.
GLuint WorkerPrograms::Fresh(WarmProgram program) {
    if (!usable_) return 0;
    const GLuint p = Link(program);
    usable_ = p != 0;
    if (!p) return 0;
    programs_.push_back(p);
    // glUniform1i writes to the program in use, so this has to precede the sampler settings.
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uTex"), 0);
    glUniform1i(glGetUniformLocation(p, "uShadowMap"), 1);  // -1 when unused: ignored
    return p;
}

// Returns owned text, since the mesh forms are assembled on the fly. Plain water yields only the
// WATER define; shadowed water gets the SHADOW_TAPS line first and WATER after it, in both stages.
ProgramSources SourcesOf(WarmProgram program) {
    switch (program) {
        case WarmProgram::Overlay:
            return {glsl::kUiVertex, glsl::kUiFragment};
        case WarmProgram::ShadowDepth:
            return {glsl::kDepthVertex, glsl::kDepthFragment};
        case WarmProgram::Mesh:
        case WarmProgram::ShadowedMesh:
        case WarmProgram::Water:
        case WarmProgram::ShadowedWater: {
            // As GlBackend builds its forms, the shadowed ones for the default quality.
            const bool shadowed =
                program == WarmProgram::ShadowedMesh || program == WarmProgram::ShadowedWater;
            const bool water =
                program == WarmProgram::Water || program == WarmProgram::ShadowedWater;
            // Zero taps makes MeshForm leave SHADOW_TAPS undefined, which selects the form without
            // a shadow lookup.
            const int taps = shadowed ? ShadowSettings{}.taps() : 0;
            return {glsl::MeshForm(glsl::kMeshVertex, taps, water),
                    glsl::MeshForm(glsl::kMeshFragment, taps, water)};
        }
    }
    return {};
}

GLuint WorkerPrograms::Link(WarmProgram program) {
    std::string error;
    // Held in a local so that the c_str pointers stay valid during the link. The error text is
    // dropped; a result of 0 is all that Fresh needs.
    const ProgramSources sources = SourcesOf(program);
    return glstate::LinkProgram(sources.vertex.c_str(), sources.fragment.c_str(), error);
}

namespace {

void DrawTriangle(const WarmState& state, GLuint program, GLuint frameTarget) {
    switch (state.program) {
        case WarmProgram::Overlay:
            DrawOverlay(program, state.blend);
            return;
        case WarmProgram::Mesh:
        case WarmProgram::Water:
            DrawMesh(program, state.blend);
            return;
        case WarmProgram::ShadowedMesh:
        case WarmProgram::ShadowedWater: {
            // Must be a named object: it lives to the end of the block, so the map is still bound
            // while DrawMesh runs.
            const TinyShadowMap map;
            DrawMesh(program, state.blend);
            return;
        }
        case WarmProgram::ShadowDepth: {
            const TinyDepthTarget target;
            glstate::ApplyShadowCasting(true);
            // Opaque whatever the state asks for, because the other blend modes turn depth writes
            // off and this pass produces nothing but depth.
            DrawMesh(program, BlendMode::Opaque);
            // Also turns off the face culling that DrawMesh enabled.
            glstate::ApplyShadowCasting(false);
            // Rebound before `target` is destroyed at the end of the block. Deleting a framebuffer
            // that is still bound would drop the binding to the default one, and later states
            // would miss the caller's target.
            glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
            return;
        }
    }
}

}  // namespace

// Expects the caller's framebuffer to be bound already; `frameTarget` is used only to return to it
// after the depth-only case. The picture is made first so that it is bound when the triangle
// samples it.
void DrawState(const WarmState& state, GLuint program, GLuint frameTarget) {
    const GLuint texture = MakeTexture(state.sampling);
    DrawTriangle(state, program, frameTarget);
    glDeleteTextures(1, &texture);
}

}  // namespace engine::warmdraw
