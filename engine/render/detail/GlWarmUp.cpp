#include "engine/render/detail/GlWarmUp.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/render/ShadowSettings.h"
#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/GlStates.h"

namespace engine {

namespace {

bool SwitchedOn(const char* variable) {
    const char* v = std::getenv(variable);
    return v &&
           (std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0 || std::strcmp(v, "yes") == 0);
}

// The frame's formats: colour RGBA8 and depth-stencil D24S8 (GlBackend::EnsureFrameTarget).
struct TinyTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    TinyTarget() {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 4, 4);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
        glViewport(0, 0, 4, 4);
    }
    ~TinyTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

// The driver's compiled code tells only whether a texture filters anisotropically, not how much.
constexpr int kWarmAnisotropy = 8;

// A small picture sampled as `s` says, its sides powers of two or not as `s` asks (4 or 3
// pixels), uploaded as the back end uploads pictures. Leaves the texture bound.
GLuint MakeTexture(const WarmSampling& s) {
    const int w = s.powerOfTwoWidth ? 4 : 3, h = s.powerOfTwoHeight ? 4 : 3;
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4, 255);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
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
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 4, 4, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glstate::ApplyShadowSampling();
        glActiveTexture(GL_TEXTURE0);
    }
    ~TinyShadowMap() { glDeleteTextures(1, &texture); }
};

// A depth-only target of the shadow map's format, as GlShadowMap draws into it.
struct TinyDepthTarget {
    GLuint fbo = 0, depth = 0;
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
    const std::array<Vertex, 3> tri{Vertex{{-1, -1, 0}, {0, 0, -1}, {0, 0}},
                                    Vertex{{-1, 3, 0}, {0, 0, -1}, {0, 2}},
                                    Vertex{{3, -1, 0}, {0, 0, -1}, {2, 0}}};
    const std::array<std::uint32_t, 3> idx{0, 1, 2};
    InstanceData inst;
    inst.model = Matrix4(1.f);
    inst.normal0 = {1, 0, 0, 0};
    inst.normal1 = {0, 1, 0, 0};
    inst.normal2 = {0, 0, 1, 0};
    inst.color = {1, 1, 1, 1};
    inst.uvST = {1, 1, 0, 0};
    GLuint vao = 0, buffers[3] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(3, buffers);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri.data(), GL_STATIC_DRAW);
    glstate::DescribeMeshVertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx.data(), GL_STATIC_DRAW);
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

using Outcome = std::atomic<int>;

// The white texture of untextured draws and the pictures of texts (GlStates.h).
constexpr WarmSampling kPlain{};
// Ground pictures and square icons of 2^n pixels: Texture's defaults.
constexpr WarmSampling kPicture{FilterMode::Bilinear, TextureWrapMode::Repeat, true, true, true};
// Icons of other sizes.
constexpr WarmSampling kOddPicture{FilterMode::Bilinear, TextureWrapMode::Repeat, true, false,
                                   false};
// Clamped mipmapped pictures of 2^n pixels: the sky's gradient, soft discs and sparks.
constexpr WarmSampling kClampedPicture{FilterMode::Bilinear, TextureWrapMode::Clamp, true, true,
                                       true};
// Lane markings: mipmapped, 2^n, anisotropic; dashes clamped, lines repeating.
constexpr WarmSampling kMarkingDash{
    FilterMode::Bilinear, TextureWrapMode::Clamp, true, true, true, true};
constexpr WarmSampling kMarkingLine{
    FilterMode::Bilinear, TextureWrapMode::Repeat, true, true, true, true};
// Texts whose width, height or both happen to be 2^n pixels (the rest sample as kPlain).
constexpr WarmSampling kTextWide{FilterMode::Bilinear, TextureWrapMode::Clamp, false, true, false};
constexpr WarmSampling kTextHigh{FilterMode::Bilinear, TextureWrapMode::Clamp, false, false, true};
constexpr WarmSampling kTextSquare{FilterMode::Bilinear, TextureWrapMode::Clamp, false, true, true};

constexpr WarmState Overlay(WarmSampling s) {
    return {WarmProgram::Overlay, BlendMode::Transparent, s};
}
constexpr WarmState Mesh(BlendMode blend, WarmSampling s) {
    return {WarmProgram::Mesh, blend, s};
}
constexpr WarmState Shadowed(BlendMode blend, WarmSampling s) {
    return {WarmProgram::ShadowedMesh, blend, s};
}

// The workers, each drawing its states in the order frames first need them. A few rather than
// one per state: each worker also opens a context and compiles its program and vertex layout.
// The overlay's first, as every scene's first frame draws it; then what the run's first frame
// draws (its camera reads the shadow map, the menu's backdrop does not); the additive effects
// (sparks, streaks) come a few seconds into a run, texts of 2^n sides whenever one is written.
constexpr WarmState kOverlayStates[]{Overlay(kPlain),    Overlay(kOddPicture),
                                     Overlay(kPicture),  Overlay(kTextHigh),
                                     Overlay(kTextWide), Overlay(kTextSquare)};
constexpr WarmState kOpaqueStates[]{Mesh(BlendMode::Opaque, kPlain),
                                    Mesh(BlendMode::Opaque, kPicture)};
constexpr WarmState kBlendedStates[]{
    Mesh(BlendMode::Transparent, kClampedPicture), Mesh(BlendMode::Transparent, kPlain),
    Mesh(BlendMode::Transparent, kPicture),        Mesh(BlendMode::Transparent, kMarkingLine),
    Mesh(BlendMode::Transparent, kMarkingDash),    Mesh(BlendMode::Transparent, kTextHigh),
    Mesh(BlendMode::Transparent, kTextWide),       Mesh(BlendMode::Transparent, kTextSquare)};
constexpr WarmState kEffectStates[]{Mesh(BlendMode::Additive, kClampedPicture),
                                    Mesh(BlendMode::Additive, kPlain)};
constexpr WarmState kShadowedStates[]{{WarmProgram::ShadowDepth, BlendMode::Opaque, kPlain},
                                      Shadowed(BlendMode::Opaque, kPlain),
                                      Shadowed(BlendMode::Opaque, kPicture),
                                      Shadowed(BlendMode::Transparent, kClampedPicture),
                                      Shadowed(BlendMode::Transparent, kPlain),
                                      Shadowed(BlendMode::Transparent, kPicture),
                                      Shadowed(BlendMode::Transparent, kMarkingDash),
                                      Shadowed(BlendMode::Transparent, kMarkingLine)};
constexpr WarmState kShadowedEffectStates[]{
    Shadowed(BlendMode::Additive, kClampedPicture), Shadowed(BlendMode::Additive, kPlain),
    Shadowed(BlendMode::Transparent, kTextHigh), Shadowed(BlendMode::Transparent, kTextWide),
    Shadowed(BlendMode::Transparent, kTextSquare)};
constexpr std::span<const WarmState> kGroups[]{kOverlayStates,  kOpaqueStates,
                                               kBlendedStates,  kEffectStates,
                                               kShadowedStates, kShadowedEffectStates};
// Later states give way to the others and to the main thread (a nice value).
constexpr int kNice[std::size(kGroups)]{0, 2, 2, 8, 4, 8};
// The groups a start-up warm-up needs a spare core for: the first frames' (the others follow at
// their nice value).
constexpr std::size_t kFirstFrameGroups = 4;

constexpr std::size_t kStateCount = [] {
    std::size_t n = 0;
    for (const auto& g : kGroups) n += g.size();
    return n;
}();

void Publish(Outcome& outcome, int value) {
    outcome.store(value);
    outcome.notify_all();
}

// A worker's programs, linked at their first state; none when the context is another driver's
// (whose cache the window's driver does not read).
class WorkerPrograms {
  public:
    explicit WorkerPrograms(const std::string& renderer) {
        const auto* mine = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        usable_ = mine && renderer == mine;
    }
    ~WorkerPrograms() {
        for (const GLuint p : programs_)
            if (p) glDeleteProgram(p);
    }
    WorkerPrograms(const WorkerPrograms&) = delete;
    WorkerPrograms& operator=(const WorkerPrograms&) = delete;

    // The program bound, or 0 when it does not build.
    GLuint Use(WarmProgram program) {
        GLuint& p = programs_[static_cast<std::size_t>(program)];
        if (!p && usable_) {
            p = Link(program);
            usable_ = p != 0;
            if (p) {
                glUseProgram(p);
                glUniform1i(glGetUniformLocation(p, "uTex"), 0);
                glUniform1i(glGetUniformLocation(p, "uShadowMap"), 1);  // -1 when unused: ignored
            }
        }
        if (p) glUseProgram(p);
        return p;
    }

  private:
    static GLuint Link(WarmProgram program) {
        std::string error;
        switch (program) {
            case WarmProgram::Overlay:
                return glstate::LinkProgram(glsl::kUiVertex, glsl::kUiFragment, error);
            case WarmProgram::Mesh:
                return glstate::LinkProgram(glsl::kMeshVertex, glsl::kMeshFragment, error);
            case WarmProgram::ShadowDepth:
                return glstate::LinkProgram(glsl::kDepthVertex, glsl::kDepthFragment, error);
            case WarmProgram::ShadowedMesh: {
                // As GlBackend::ShadowedProgram builds it for the default quality.
                const std::string define =
                    "#define SHADOW_TAPS " + std::to_string(ShadowSettings{}.taps()) + "\n";
                const std::string vs = glsl::WithDefine(glsl::kMeshVertex, define);
                const std::string fs = glsl::WithDefine(glsl::kMeshFragment, define);
                return glstate::LinkProgram(vs.c_str(), fs.c_str(), error);
            }
        }
        return 0;
    }

    bool usable_ = false;
    std::array<GLuint, 4> programs_{};
};

// One state's triangle, as its pass draws it.
void DrawState(const WarmState& state, GLuint program, GLuint frameTarget) {
    switch (state.program) {
        case WarmProgram::Overlay:
            DrawOverlay(program, state.blend);
            return;
        case WarmProgram::Mesh:
            DrawMesh(program, state.blend);
            return;
        case WarmProgram::ShadowedMesh: {
            const TinyShadowMap map;
            DrawMesh(program, state.blend);
            return;
        }
        case WarmProgram::ShadowDepth: {
            const TinyDepthTarget target;
            glstate::ApplyShadowCasting(true);
            DrawMesh(program, BlendMode::Opaque);
            glstate::ApplyShadowCasting(false);
            glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
            return;
        }
    }
}

// Draws `states` in the current context, publishing each outcome as soon as it is drawn, until
// `stop` is set.
void DrawStates(std::span<const WarmState> states, const std::string& renderer, Outcome* out,
                const std::atomic<bool>& stop) {
    WorkerPrograms programs(renderer);
    glActiveTexture(GL_TEXTURE0);
    glstate::ApplyWinding();
    TinyTarget target;
    for (std::size_t i = 0; i < states.size() && !stop.load(); ++i) {
        const WarmState& state = states[i];
        const GLuint program = programs.Use(state.program);
        if (!program) return;
        GLuint texture = 0;
        if (state.program == WarmProgram::Mesh || state.program == WarmProgram::ShadowedMesh) {
            // The driver's compiled code for a draw also depends on what the draw before it left
            // set, so each state is drawn after each kind of draw a pass has before it.
            for (const BlendMode before : {BlendMode::Opaque, BlendMode::Transparent}) {
                const GLuint plain = MakeTexture(WarmSampling{});
                DrawState({state.program, before, WarmSampling{}}, program, target.fbo);
                glDeleteTextures(1, &plain);
                texture = MakeTexture(state.sampling);
                DrawState(state, program, target.fbo);
                glDeleteTextures(1, &texture);
            }
        }
        texture = MakeTexture(state.sampling);
        DrawState(state, program, target.fbo);
        glFinish();  // the driver compiles inside the draw; this returns once it is done
        glDeleteTextures(1, &texture);
        Publish(out[i], glGetError() == GL_NO_ERROR ? GlWarmUp::kDrawn : GlWarmUp::kFailed);
    }
}

// One worker: a context of its own on the warm-up display, its states drawn in it. Every state
// it leaves undrawn is published as failed, so that nobody waits for it.
struct WorkerSetup {
    int nice = 0;
    bool idle = false;                 // at the scheduler's idle priority
    std::atomic<long>* tid = nullptr;  // where the thread's id is published
    const std::atomic<bool>* stop = nullptr;
};

void Work(EGLDisplay d, std::span<const WarmState> states, const WorkerSetup& setup,
          const std::string& renderer, Outcome* out) {
#ifdef __linux__
    // States that matter later give way to the main thread and the first frame's states (a
    // thread's nice value and scheduling policy are its own on Linux).
    const auto tid = static_cast<long>(::syscall(SYS_gettid));
    setup.tid->store(tid);
    if (setup.idle) {
        const sched_param none{};
        (void)sched_setscheduler(0, SCHED_IDLE, &none);
        // Stopped before that: what is left runs at normal priority (StopIdleWorkers).
        if (setup.stop->load()) (void)sched_setscheduler(0, SCHED_OTHER, &none);
    } else if (setup.nice) {
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(tid), setup.nice);
    }
#endif
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                            3,
                            EGL_CONTEXT_MINOR_VERSION,
                            3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                            EGL_NONE};
    // The API is chosen per thread.
    const EGLContext ctx = eglBindAPI(EGL_OPENGL_API)
                               ? eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs)
                               : EGL_NO_CONTEXT;
    if (ctx != EGL_NO_CONTEXT) {
        if (eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx))
            DrawStates(states, renderer, out, *setup.stop);
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(d, ctx);
    }
    for (std::size_t i = 0; i < states.size(); ++i)
        if (out[i].load() == GlWarmUp::kRunning) Publish(out[i], GlWarmUp::kFailed);
}

// Where `state` stands in the groups' order, or kStateCount.
std::size_t IndexOf(const WarmState& state) {
    std::size_t i = 0;
    for (const auto& group : kGroups)
        for (const WarmState& s : group) {
            if (s == state) return i;
            ++i;
        }
    return kStateCount;
}

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// Mesa's surfaceless EGL platform: contexts without any window system, so the workers never touch
// the window's display connection.
struct GlWarmUp::Display {
    EGLDisplay display = EGL_NO_DISPLAY;
    ~Display() {
        // Terminating also drains the driver's cache writes of this display.
        if (display != EGL_NO_DISPLAY) eglTerminate(display);
    }
};

WarmSampling WarmSampling::Of(int width, int height, FilterMode filter, TextureWrapMode wrap,
                              bool mips, int anisoLevel) {
    return {filter, wrap, mips, PowerOfTwo(width), PowerOfTwo(height), mips && anisoLevel > 1};
}

WarmSampling WarmSampling::Of(const Texture* t) {
    if (!t) return kPlain;
    // A render target is never mipmapped, whatever its flag says (GlBackend::TargetFor).
    return Of(t->width(), t->height(), t->filterMode, t->wrapMode,
              t->mipmaps && !t->isRenderTarget(), t->anisoLevel);
}

std::span<const std::span<const WarmState>> GlWarmUp::Groups() {
    return kGroups;
}

std::size_t GlWarmUp::StateCount() {
    return kStateCount;
}

bool GlWarmUp::Helps(std::string_view renderer) {
    return renderer.find("llvmpipe") != std::string_view::npos &&
           !SwitchedOn("MESA_SHADER_CACHE_DISABLE") && !SwitchedOn("MESA_GLSL_CACHE_DISABLE");
}

bool GlWarmUp::SpareCores() {
    const unsigned cores = std::thread::hardware_concurrency();
    double load = 0;
    if (cores == 0 || ::getloadavg(&load, 1) != 1) return true;  // unknown: assume a quiet machine
    return load + double(kFirstFrameGroups) <= double(cores);
}

std::unique_ptr<GlWarmUp> GlWarmUp::Start(WarmWhen when) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !Helps(renderer)) return nullptr;
    if (when == WarmWhen::SpareCores && !SpareCores()) return nullptr;
    const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!ext || !std::strstr(ext, "EGL_MESA_platform_surfaceless") ||
        !std::strstr(ext, "EGL_EXT_platform_base"))
        return nullptr;
    auto display = std::make_unique<Display>();
    const EGLDisplay d =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) return nullptr;
    // A display someone in this process already uses (an offscreen back end) is left initialised:
    // terminating it would take that user's context with it.
    const bool owned = eglQueryString(d, EGL_VENDOR) == nullptr;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) return nullptr;
    if (owned) display->display = d;
    const char* dext = eglQueryString(d, EGL_EXTENSIONS);
    if (!dext || !std::strstr(dext, "EGL_KHR_no_config_context") ||
        !std::strstr(dext, "EGL_KHR_surfaceless_context"))
        return nullptr;
    return std::unique_ptr<GlWarmUp>(
        new GlWarmUp(d, renderer, std::move(display), when == WarmWhen::Idle));
}

GlWarmUp::GlWarmUp(void* d, const std::string& renderer, std::unique_ptr<Display> display,
                   bool idle)
    : display_(std::move(display)),
      outcome_(std::make_unique<Outcome[]>(kStateCount)),
      idle_(idle),
      threadIds_(std::make_unique<std::atomic<long>[]>(std::size(kGroups))) {
    Outcome* out = outcome_.get();
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        const std::span<const WarmState> states = kGroups[g];
        const WorkerSetup setup{kNice[g], idle, &threadIds_[g], &stop_};
        try {
            workers_.emplace_back(
                [d, renderer, states, setup, out] { Work(d, states, setup, renderer, out); });
        } catch (const std::system_error&) {
            // No more threads: these states are compiled at their first draw.
            for (std::size_t i = 0; i < states.size(); ++i) Publish(out[i], kFailed);
        }
        out += states.size();
    }
}

GlWarmUp::~GlWarmUp() {
    Wait();
}

void GlWarmUp::WaitFor(const WarmState& state) {
    const std::size_t i = IndexOf(state);
    if (i >= kStateCount) return;
    // An idle worker may get no time at all on a busy machine: the frame compiles instead.
    if (!idle_) outcome_[i].wait(kRunning);
    if (idle()) JoinAll();
}

void GlWarmUp::Wait() {
    if (idle_) StopIdleWorkers();
    for (std::size_t i = 0; i < kStateCount; ++i) outcome_[i].wait(kRunning);
    JoinAll();
}

void GlWarmUp::StopIdleWorkers() {
    stop_.store(true);
#ifdef __linux__
    // What a worker draws now it finishes at normal priority, so that this wait is short.
    const sched_param none{};
    for (std::size_t g = 0; g < std::size(kGroups); ++g)
        if (const long tid = threadIds_[g].load())
            (void)sched_setscheduler(static_cast<pid_t>(tid), SCHED_OTHER, &none);
#endif
}

bool GlWarmUp::idle() const {
    for (std::size_t i = 0; i < kStateCount; ++i)
        if (outcome_[i].load() == kRunning) return false;
    return true;
}

int GlWarmUp::warmed() const {
    int n = 0;
    for (std::size_t i = 0; i < kStateCount; ++i) n += outcome_[i].load() == kDrawn ? 1 : 0;
    return n;
}

void GlWarmUp::JoinAll() {
    for (std::thread& w : workers_)
        if (w.joinable()) w.join();
    workers_.clear();
    joined_ = true;
    display_.reset();  // after the workers: their contexts live on it
}

}  // namespace engine
