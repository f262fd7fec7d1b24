/*
 * Draws frames with OpenGL 3.3 into an offscreen frame target, which Present copies to the window
 * if there is one. For a frame, BeginFrame sizes and clears the target, DrawScene uploads
 * instances, fills the shadow map and runs the camera passes, and DrawOverlay adds the 2D layer.
 * Meshes and textures are uploaded at first use, kept by asset id, renewed when their revision
 * changes and swept once their asset is gone. Uploads disturb GL bindings, so they set
 * stateTouched_, which the draw loops check. While warm-up workers run, draws first wait for the
 * state they need.
 */
#include "engine/render/detail/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/detail/GlMeshProgram.h"
#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/GlStates.h"
#include "engine/render/detail/GlWarmRecord.h"
#include "engine/render/detail/GlWarmUp.h"

#include <string>

namespace engine {

// GPU copy of one mesh. A zero `vao` means nothing has been created yet, `revision` is the mesh
// revision last uploaded, and `life` lets Sweep see that the mesh is gone without touching it.
struct GlBackend::GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint32_t revision = 0;
    std::shared_ptr<bool> life;
};

// GPU copy of a texture. Only render targets get `fbo` and `depth`; for plain pictures they stay
// 0, which is why the code that deletes them tests first.
struct GlBackend::GlTex {
    GLuint texture = 0, fbo = 0, depth = 0;
    int width = 0, height = 0;
    std::uint32_t revision = 0;
    std::shared_ptr<bool> life;
};

// Linked programs. An id of 0 marks a form not built yet, which ShadowedProgram and MeshForm use
// to decide whether to build.
struct GlBackend::Programs {
    MeshProgram mesh;
    MeshProgram shadowed;  // made for the taps first asked for, again when they change
    int shadowedTaps = 0;
    // Water's forms, plain and shadowed (of shadowedTaps), made at their first use.
    MeshProgram water, shadowedWater;
    bool waterFailed = false;  // said once; water then draws as a lit surface
    GLuint ui = 0;
    GLint uiProj = -1, uiTex = -1;
};

namespace {

void ApplySampling(const Texture& t, bool hasMips) {
    glstate::ApplySampling(t.filterMode, t.wrapMode, hasMips);
    // Only textures that ask for it: every other texture keeps the default sampling state.
    if (hasMips) glstate::ApplyAnisotropy(t.anisoLevel);
}

}  // namespace

// Makes the context current before anything else, since the version query and the whole of Init
// work on the current context. Versions read as major * 10 + minor, so 21 is reported as 2.1.
std::unique_ptr<GlBackend> GlBackend::Create(std::unique_ptr<GlSurface> surface,
                                             RenderBackendKind kind, std::string& error) {
    if (!surface || !surface->MakeCurrent()) {
        error = "no current GL context";
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<GlBackend> b(new GlBackend(std::move(surface), kind));
    if (!b->Init(error)) return nullptr;
    return b;
}

GlBackend::GlBackend(std::unique_ptr<GlSurface> surface, RenderBackendKind kind)
    : surface_(std::move(surface)), kind_(kind), programs_(std::make_unique<Programs>()) {}

// Builds what each frame needs: the plain mesh and UI programs, shadow map, white texture and
// shared buffers. Shadowed and water programs wait for first use, so their failure does not stop
// the back end.
bool GlBackend::Init(std::string& error) {
    Programs& p = *programs_;
    if (!p.mesh.Build(glsl::kMeshVertex, glsl::kMeshFragment, error)) return false;
    p.ui = glstate::LinkProgram(glsl::kUiVertex, glsl::kUiFragment, error);
    if (!p.ui) return false;
    if (!shadowMap_.Init(error)) return false;
    p.uiProj = glGetUniformLocation(p.ui, "uProj");
    p.uiTex = glGetUniformLocation(p.ui, "uTex");
    glUseProgram(p.ui);
    // The sampler stays on unit 0 for the program's life; DrawUi therefore selects GL_TEXTURE0 and
    // does not set it again.
    glUniform1i(p.uiTex, 0);

    white_ = glstate::MakeWhiteTexture();

    glGenBuffers(1, &instanceVbo_);
    baseInstance_ = glstate::HasBaseInstance();
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The vertex array records the buffer bound now, so uiVbo_ must be bound before the layout is
    // described.
    glstate::DescribeUiVertices();
    glBindVertexArray(0);

    // DrawPass compares mesh ids with this one to leave flat quads unculled.
    quadMeshId_ = Mesh::Primitive(PrimitiveType::Quad)->assetId();
    glstate::ApplyWinding();
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    renderer_ = std::string(r ? r : "?") + ", GL " + (v ? v : "?");
    // GL keeps an error until it is asked for, so this one check covers the calls above.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up";
        return false;
    }
    // Last, so that the workers compile while the caller goes on to open its scene. A window
    // started them with its context already.
    warmUp_ = surface_->TakeWarmUp();
    // A driver cache noted to hold every state needs no workers: the window's own warm draws
    // (GlContextWarm.h) load them from it.
    const bool recorded = kind_ == RenderBackendKind::Window && GlWarmRecord::Holds(renderer_);
    // Drops workers the window may already have started, as the record makes them needless.
    if (recorded) warmUp_.reset();
    if (!warmUp_ && !recorded && kind_ == RenderBackendKind::Window) warmUp_ = GlWarmUp::Start();
    // A recorded cache counts as started: Present then goes on to the window's own warm draws and
    // does not start idle workers later.
    warmUpStarted_ = warmUp_ != nullptr || recorded;
    if (probe_.on()) Debug::Log("GL warm-up at start: ", warmUpStarted_ ? "yes" : "no");
    return true;
}

GlBackend::~GlBackend() {
    warmUp_.reset();  // stops the workers after the state each is drawing
    // GL deletes act on the current context, so without it the names below could belong to another
    // one.
    if (!surface_ || !surface_->MakeCurrent()) {  // context gone: the driver frees it all
        contextWarm_.Abandon();
        return;
    }
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t.texture);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    if (frameFbo_) glDeleteFramebuffers(1, &frameFbo_);
    if (frameColor_) glDeleteRenderbuffers(1, &frameColor_);
    if (frameDepth_) glDeleteRenderbuffers(1, &frameDepth_);
    for (MeshProgram* p :
         {&programs_->mesh, &programs_->shadowed, &programs_->water, &programs_->shadowedWater})
        p->Release();
    glDeleteProgram(programs_->ui);
    shadowMap_.Release();
}

std::string GlBackend::description() const {
    return surface_->name() + ": " + renderer_;
}

// Returns the mesh's vertex array, uploading only at first use or when the revision differs. It
// may leave another vertex array bound, which stateTouched_ tells the caller.
const GlBackend::GlMesh& GlBackend::MeshFor(const Mesh& mesh) {
    GlMesh& m = meshes_[mesh.assetId()];
    if (m.vao && m.revision == mesh.revision()) return m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        m.life = mesh.lifeToken();
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glstate::DescribeMeshVertices();
        // Instance attributes read from the shared instance buffer, not the mesh's own, so it is
        // bound just before their pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glstate::PointInstances(0);  // for good where draws name their first instance
        // The index buffer binding is part of the vertex array. Recorded here, it comes back with
        // each bind of the vertex array, so the upload below reaches the right buffer without
        // binding it again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(mesh.triangles().size() * sizeof(std::uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    m.revision = mesh.revision();
    stateTouched_ = true;
    return m;
}

// Finds or makes the GPU side of a render texture: colour texture, depth buffer and framebuffer.
// Also used when the texture is only sampled.
GlBackend::GlTex& GlBackend::TargetFor(const RenderTexture& rt) {
    GlTex& t = textures_[rt.assetId()];
    // Only the size is compared, not the revision: the GPU holds the current picture, and
    // uploading memory pixels would overwrite what was drawn.
    if (t.texture && t.width == rt.width() && t.height == rt.height()) return t;
    // Allocation may happen in the middle of a pass; the pass's framebuffer stays bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!t.texture) {
        glGenTextures(1, &t.texture);
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.depth);
        t.life = rt.lifeToken();
    }
    t.width = rt.width();
    t.height = rt.height();
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Starts from the texture's memory pixels, so a target read before any drawing is defined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rt.pixels().data());
    // No mipmaps: drawing into the target changes the base level only, and smaller levels would go
    // stale.
    ApplySampling(rt, false);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Render texture ", t.width, "x", t.height, " is not usable as a target");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    t.revision = rt.revision();
    stateTouched_ = true;
    return t;
}

GLuint GlBackend::TextureFor(const Texture* tex) {
    // White stands in for no texture, so untextured batches can use the same shaders.
    if (!tex) return white_;
    // The cast holds because RenderTexture is the class that answers true here.
    if (tex->isRenderTarget()) return TargetFor(static_cast<const RenderTexture&>(*tex)).texture;
    GlTex& t = textures_[tex->assetId()];
    if (t.texture && t.revision == tex->revision()) return t.texture;
    if (!t.texture) {
        glGenTextures(1, &t.texture);
        t.life = tex->lifeToken();
    }
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Mipmaps of non-power-of-two textures are fine in GL 3.3; they only cost memory.
    const bool mips = tex->mipmaps;
    glstate::UploadPicture(tex->width(), tex->height(), tex->pixels().data(), mips);
    // Filter, wrap and anisotropy are set along with the upload, so a change to them alone shows
    // at the next revision.
    ApplySampling(*tex, mips);
    t.width = tex->width();
    t.height = tex->height();
    t.revision = tex->revision();
    stateTouched_ = true;
    return t.texture;
}

// A new size gives the same renderbuffers new storage, so their names stay valid; nothing happens
// while the size is unchanged.
void GlBackend::EnsureFrameTarget(int w, int h) {
    if (frameFbo_ && w == frameW_ && h == frameH_) return;
    if (!frameFbo_) {
        glGenFramebuffers(1, &frameFbo_);
        glGenRenderbuffers(1, &frameColor_);
        glGenRenderbuffers(1, &frameDepth_);
    }
    frameW_ = w;
    frameH_ = h;
    glBindRenderbuffer(GL_RENDERBUFFER, frameColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              frameDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("GL: the frame target of ", w, "x", h, " is incomplete");
}

// Joins the workers and lets them go. The record is written only if the count of warmed states
// equals the full list; with one state missing, later starts use workers again.
void GlBackend::FinishWarmUp() {
    if (!warmUp_) return;
    warmUp_->Wait();
    // Every state in the driver's cache: later starts can do without workers.
    if (warmUp_->warmed() == static_cast<int>(GlWarmUp::States().size()))
        GlWarmRecord::Write(renderer_);
    if (probe_.on())
        Debug::Log("GL warm-up: ", warmUp_->warmed(), " of ", GlWarmUp::States().size(),
                   " states drawn, frame ", frames_);
    warmUp_.reset();
    // Present compares this with the current frame, so the window's own warm draws do not begin in
    // the frame that paid for the join.
    warmUpEndedFrame_ = frames_;
}

// Holds the draw until workers are through with its state, so the window can find it in the
// driver's cache. May reset warmUp_, so callers test the pointer again before each use.
void GlBackend::WaitForWarm(const WarmState& state) {
    if (!warmUp_) return;
    warmUp_->WaitFor(state);
    if (warmUp_->finished()) FinishWarmUp();
}

void GlBackend::BeginFrame(int width, int height) {
    // A window can report a size of 0, for example when minimised; a framebuffer needs at least
    // one pixel each way.
    EnsureFrameTarget(std::max(1, width), std::max(1, height));
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glViewport(0, 0, frameW_, frameH_);
    // Anything not covered by a camera is black, like an empty screen.
    glDisable(GL_SCISSOR_TEST);
    // The scissor test has to be off by now, because glClear obeys it and would leave the rest of
    // the old frame standing.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::DrawScene(const FrameData& frame) {
    if (!frame.instances.empty()) {
        const std::size_t bytes = frame.instances.size() * sizeof(InstanceData);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        if (bytes > instanceBytes_) {
            // Grows with half as much to spare: 1000 bytes reserve 1500, and later frames of up to
            // 1500 bytes fit without a new allocation.
            instanceBytes_ = bytes * 3 / 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceBytes_), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), frame.instances.data());
    }
    // Builds the shadowed program if needed. On failure shadowReady_ stays false and the passes
    // draw unshadowed.
    shadowReady_ = frame.shadow.active && ShadowedProgram(frame.shadow.taps);
    if (shadowReady_) {
        if (warmUp_) WaitForWarm({WarmProgram::ShadowDepth, BlendMode::Opaque, WarmSampling{}});
        // Runs before the camera passes, which sample this map. The callback lets the shadow map
        // share the uploads of MeshFor.
        shadowMap_.Draw(frame, frame.shadow, instanceVbo_, [this](const Mesh& mesh) {
            const GlMesh& m = MeshFor(mesh);
            return GlShadowMap::MeshArrays{m.vao, m.indexCount};
        });
    }
    for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);
    glBindVertexArray(0);
}

// Hands over the programs the window has to warm. An id of 0 stands for a form that is not
// available, such as the shadowed ones when shadows are off or failed to build.
void GlBackend::StepContextWarm() {
    const bool shadows = shadowTaps_ > 0 && ShadowedProgram(shadowTaps_);
    contextWarm_.Step({.overlay = programs_->ui,
                       .mesh = programs_->mesh.id,
                       .shadowed = shadows ? programs_->shadowed.id : 0,
                       .depth = shadows ? shadowMap_.program() : 0,
                       .water = MeshForm(false, true).id,
                       .shadowedWater = shadows ? MeshForm(true, true).id : 0});
}

// Makes sure the shadowed program matches the tap count. Going from 4 taps to 9, for example,
// releases the old program and builds a new one; asking for 9 again returns at once.
bool GlBackend::ShadowedProgram(int taps) {
    Programs& p = *programs_;
    if (p.shadowed.id && p.shadowedTaps == taps) return true;
    // The failed count is not compiled again each frame, but a different count still gets its try.
    if (shadowFailed_ == taps) return false;
    p.shadowed.Release();
    // The shadowed water was compiled for the old tap count too; MeshForm makes it again at its
    // next use.
    p.shadowedWater.Release();
    const std::string vs = glsl::MeshForm(glsl::kMeshVertex, taps, false);
    const std::string fs = glsl::MeshForm(glsl::kMeshFragment, taps, false);
    std::string error;
    if (!p.shadowed.Build(vs.c_str(), fs.c_str(), error)) {
        // Drawn without shadows from here on; said once, not every frame.
        Debug::LogError("GL: no shadows (", error, ")");
        shadowFailed_ = taps;
        return false;
    }
    p.shadowedTaps = taps;
    return true;
}

// Picks the program for a batch and builds water forms on demand. For a shadowed form,
// ShadowedProgram must have succeeded first, as its tap count is used here.
const MeshProgram& GlBackend::MeshForm(bool shadowed, bool water) {
    Programs& p = *programs_;
    const MeshProgram& lit = shadowed ? p.shadowed : p.mesh;
    if (!water || p.waterFailed) return lit;
    MeshProgram& form = shadowed ? p.shadowedWater : p.water;
    if (form.id) return form;
    const int taps = shadowed ? p.shadowedTaps : 0;
    const std::string vs = glsl::MeshForm(glsl::kMeshVertex, taps, true);
    const std::string fs = glsl::MeshForm(glsl::kMeshFragment, taps, true);
    std::string error;
    if (form.Build(vs.c_str(), fs.c_str(), error)) return form;
    Debug::LogError("GL: water drawn without waves (", error, ")");
    // One flag serves both water forms: if either fails, plain and shadowed water both fall back
    // to the lit program.
    p.waterFailed = true;
    return lit;
}

// Draws one camera's batches in list order, into its render texture or the frame target, passing
// only state changes to the driver.
void GlBackend::DrawPass(const FrameData& frame, const CameraPass& pass) {
    if (pass.target) {
        const GlTex& t = TargetFor(*pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    }
    const Rect& v = pass.viewport;
    glViewport(GLint(v.x), GLint(v.y), GLsizei(v.width), GLsizei(v.height));
    glEnable(GL_SCISSOR_TEST);
    // The viewport does not limit glClear, but the scissor does; without it a split-screen camera
    // would wipe its neighbours.
    glScissor(GLint(v.x), GLint(v.y), GLsizei(v.width), GLsizei(v.height));
    // Depth is cleared only while depth writes are on.
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    // A skybox camera clears to its background colour just like a solid one. Clear flags other
    // than these and Depth keep what is there.
    if (pass.clear == CameraClearFlags::SolidColor || pass.clear == CameraClearFlags::Skybox) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.f);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (pass.clear == CameraClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    // Comes after the clear, so a camera that sees nothing still blanks its area.
    if (pass.batchCount == 0) return;

    const bool shadowed = pass.shadowed && shadowReady_;
    const LightingData& l = pass.lighting;

    // Remembered state, so that only changes reach the driver.
    const MeshProgram* p = nullptr;
    // No wanted value is -1, so the first batch sets each of these.
    int lit = -1, blend = -1, cull = -1;
    GLuint boundTex = 0;
    const GlMesh* boundMesh = nullptr;
    for (std::uint32_t i = 0; i < pass.batchCount; ++i) {
        const DrawBatch& b = frame.batches[pass.firstBatch + i];
        const bool water = b.shader == ShaderKind::Water;
        if (const MeshProgram& form = MeshForm(shadowed, water); &form != p) {
            p = &form;
            p->Use(pass, shadowed ? &frame.shadow : nullptr, shadowMap_.toMap(),
                   shadowMap_.texture());
            // Forces fog colour and lit flag to be sent again, since uniforms belong to a program.
            // Culling is context state and stays remembered.
            lit = blend = -1;  // the new program's uniforms are its own
        }
        const int wantBlend = static_cast<int>(b.blend);
        if (wantBlend != blend) {
            blend = wantBlend;
            glstate::ApplyMeshBlend(b.blend);
            // Additive effects fade to nothing in fog rather than to the fog colour.
            const Color fc = b.blend == BlendMode::Additive ? Color::Black() : l.fogColor;
            glUniform3f(p->fogColor, fc.r, fc.g, fc.b);
        }
        // Water counts as lit here, so the fallback to the lit program shades it like other
        // surfaces.
        const int wantLit = b.shader == ShaderKind::Unlit ? 0 : 1;
        if (wantLit != lit) glUniform1i(p->lit, lit = wantLit);
        // Flat quads (sprites, texts, particles) are seen from both sides.
        const int wantCull = b.mesh->assetId() == quadMeshId_ ? 0 : 1;
        if (wantCull != cull) {
            if ((cull = wantCull))
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        const WarmState state{WarmState::MeshProgramOf(shadowed, water), b.blend,
                              WarmSampling::Of(b.texture)};
        // Must come before the uploads and the draw: FinishWarmUp may run inside it, and the draw
        // is what would make the driver compile.
        if (warmUp_) WaitForWarm(state);
        stateTouched_ = false;
        const GLuint tex = TextureFor(b.texture);
        const GlMesh& m = MeshFor(*b.mesh);
        // Zero and null match no real texture or mesh, so both are bound again below. Without
        // this, the batch after an upload could draw with the wrong vertex array.
        if (stateTouched_) {  // an upload rebound texture or vertex array
            boundTex = 0;
            boundMesh = nullptr;
        }
        if (tex != boundTex) glBindTexture(GL_TEXTURE_2D, boundTex = tex);
        if (&m != boundMesh) glBindVertexArray(m.vao);
        boundMesh = &m;
        const bool probed = probe_.on() && probe_.Before(state, cull == 1, pass.target != nullptr);
        // Batches share one instance buffer and differ in firstInstance. Where the driver has no
        // base instance, the helper needs the buffer itself to point the attributes at that first
        // instance.
        glstate::DrawInstances(m.indexCount, b.firstInstance, b.instanceCount, instanceVbo_,
                               baseInstance_);
        if (probed) probe_.After(frames_);
    }
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Depth writes go back on because BeginFrame clears depth without setting the mask itself.
    glDepthMask(GL_TRUE);
}

// Draws a 2D list in pixel coordinates of a w x h area. The caller sets framebuffer, viewport and
// GL blending beforehand; `blend` only names the state for the warm-up and the probe.
void GlBackend::DrawUi(const UiList& list, float w, float h, BlendMode blend) {
    if (list.batches.empty()) return;
    const Programs& p = *programs_;
    glUseProgram(p.ui);
    const Matrix4 proj = clipspace::ScreenPixels(w, h);
    glUniformMatrix4fv(p.uiProj, 1, GL_FALSE, &proj[0][0]);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const std::size_t bytes = list.vertices.size() * sizeof(UiVertex);
    // Grows by half as much again, like the instance buffer, and is never shrunk here.
    if (bytes > uiBytes_) {
        uiBytes_ = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), list.vertices.data());
    glActiveTexture(GL_TEXTURE0);
    GLuint bound = 0;
    for (const UiBatch& b : list.batches) {
        if (warmUp_) WaitForWarm({WarmProgram::Overlay, blend, WarmSampling::Of(b.texture)});
        stateTouched_ = false;
        const GLuint tex = TextureFor(b.texture);
        if (stateTouched_) {
            bound = 0;
            // An upload may leave other bindings behind, so both the vertex array and the texture
            // are bound again before the draw.
            glBindVertexArray(uiVao_);
        }
        if (tex != bound) glBindTexture(GL_TEXTURE_2D, bound = tex);
        // Blit passes Opaque and draws into a render texture, DrawOverlay passes Transparent and
        // draws into the frame, so the last argument tells the probe which kind of target is
        // bound.
        const bool probed =
            probe_.on() && probe_.Before({WarmProgram::Overlay, blend, WarmSampling::Of(b.texture)},
                                         false, blend == BlendMode::Opaque);
        glDrawArrays(GL_TRIANGLES, GLint(b.firstVertex), GLsizei(b.vertexCount));
        if (probed) probe_.After(frames_);
    }
    glBindVertexArray(0);
}

void GlBackend::DrawOverlay(const UiList& list) {
    if (list.batches.empty()) return;
    // Bound again because the last camera pass may have left a render texture's framebuffer in
    // place.
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glViewport(0, 0, frameW_, frameH_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glstate::ApplyOverlayBlend();
    DrawUi(list, float(frameW_), float(frameH_), BlendMode::Transparent);
    glDisable(GL_BLEND);
}

std::shared_ptr<Texture> GlBackend::ReadFrame() {
    // Nothing to read before the first BeginFrame has made the target.
    if (!frameFbo_) return nullptr;
    auto out = std::make_shared<Texture>(frameW_, frameH_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL delivers the bottom row first, as Texture stores it, so no flip is needed.
    glReadPixels(0, 0, frameW_, frameH_, GL_RGBA, GL_UNSIGNED_BYTE, out->mutablePixels().data());
    auto& px = out->mutablePixels();
    // Starts at byte 3 and steps by 4, touching only alpha; blending may have left other values
    // there.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // a screen has no transparency
    out->MarkChanged();
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    return out;
}

// Shows the frame, then does the housekeeping that must stay outside the draw loops: ending the
// warm-up, one warm step, the sweep and the idle start.
void GlBackend::Present() {
    if (surface_->onScreen()) {
        // Framebuffer 0 is the window. Source and destination have equal size, so pixels are
        // copied one to one; an offscreen surface skips this and is read through ReadFrame.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, frameW_, frameH_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    surface_->Swap();
    // Workers of states this scene never drew are done by now: join them, free their display.
    if (warmUp_ && warmUp_->idle()) FinishWarmUp();
    // Then the window's own first draws of the warmed states, one a frame.
    if (warmUpStarted_ && !warmUp_ && frames_ != warmUpEndedFrame_ && !contextWarm_.done())
        StepContextWarm();
    // Counts first, then tests, so the sweep runs at frames 120, 240 and so on, about every two
    // seconds at 60 frames a second.
    if (++frames_ % 120 == 0) Sweep();
    // A window that started without a warm-up (the machine was busy) warms the states of later
    // scenes once its first scene shows, on time no frame wants.
    if (frames_ == kIdleWarmUpFrame && !warmUpStarted_ && kind_ == RenderBackendKind::Window) {
        warmUp_ = GlWarmUp::Start(WarmWhen::Idle);
        // Set even if no workers could be started, so Present still moves on to the window's own
        // warm draws.
        warmUpStarted_ = true;
        if (probe_.on()) Debug::Log("GL warm-up when idle: ", warmUp_ ? "yes" : "no");
    }
}

// Copies the GPU picture into the texture's memory, where GetPixel and EncodeToPNG can see it. A
// target not drawn yet is created first, so its old memory pixels come back.
bool GlBackend::ReadPixels(RenderTexture& target) {
    const GlTex& t = TargetFor(target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Written without MarkChanged(): the GPU copy is the source of these pixels already.
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, target.mutablePixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    return glGetError() == GL_NO_ERROR;
}

// Stretches the source over the whole target with one opaque rectangle through the UI program.
// Blending is off, so the target's old content does not mix in.
void GlBackend::Blit(const Texture& source, RenderTexture& target) {
    const GlTex& t = TargetFor(target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.width, t.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    UiList quad;
    quad.AddRect(&source, Rect{0, 0, float(t.width), float(t.height)}, Vector4{0, 0, 1, 1},
                 Vector4{1, 1, 1, 1});
    DrawUi(quad, float(t.width), float(t.height), BlendMode::Opaque);
    // Puts frame target and viewport back, so drawing that follows does not land in the render
    // texture.
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glViewport(0, 0, frameW_, frameH_);
}

// Frees GPU copies whose asset has died, told by its life token, so the asset is never read. Needs
// the context current, and runs after the frame is shown, when no draw loop remembers a name
// deleted here.
void GlBackend::Sweep() {
    std::erase_if(meshes_, [](const auto& kv) {
        const GlMesh& m = kv.second;
        if (m.life && *m.life) return false;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        return true;
    });
    std::erase_if(textures_, [](const auto& kv) {
        const GlTex& t = kv.second;
        // An entry without a token, one whose upload never got that far, is dropped as well; GL
        // ignores deletes of name 0.
        if (t.life && *t.life) return false;
        glDeleteTextures(1, &t.texture);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        return true;
    });
}

}  // namespace engine
