#include "engine/render/detail/GlWarmUp.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#ifdef __linux__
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

#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/GlStates.h"

namespace engine {

namespace {

using State = WarmState;
constexpr std::size_t kStateCount = static_cast<std::size_t>(WarmState::Count);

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

// A picture as Texture makes one by default: bilinear, repeating, mipmapped; 4x4 pixels, so that
// both sides are powers of two as an icon's are. Leaves the texture bound.
GLuint MakePictureTexture() {
    std::array<std::uint8_t, 4 * 4 * 4> pixels;
    pixels.fill(255);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glstate::UploadPicture(4, 4, pixels.data(), true);
    glstate::ApplySampling(FilterMode::Bilinear, TextureWrapMode::Repeat, true);
    return t;
}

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

// One overlay triangle, in the layout and blending of GlBackend::DrawOverlay.
void DrawOverlay(GLuint program) {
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
    glstate::ApplyOverlayBlend();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}

using Outcomes = std::array<std::atomic<int>, kStateCount>;

// The workers, each drawing its states in the order frames first need them. Three rather than one
// per state: each worker also compiles its program and vertex layout, and three end about together.
constexpr std::array<State, 2> kOverlayStates{State::Overlay, State::OverlayPicture};
constexpr std::array<State, 1> kOpaqueStates{State::MeshOpaque};
constexpr std::array<State, 2> kBlendedStates{State::MeshTransparent, State::MeshAdditive};
constexpr std::array<std::span<const State>, 3> kGroups{std::span<const State>(kOverlayStates),
                                                        std::span<const State>(kOpaqueStates),
                                                        std::span<const State>(kBlendedStates)};
static_assert(kGroups.size() == GlWarmUp::kWorkers);

void Publish(std::atomic<int>& outcome, int value) {
    outcome.store(value);
    outcome.notify_all();
}

BlendMode MeshBlend(State state) {
    return state == State::MeshOpaque        ? BlendMode::Opaque
           : state == State::MeshTransparent ? BlendMode::Transparent
                                             : BlendMode::Additive;
}

// Draws `states` (all overlay or all mesh states) in the current context, publishing each outcome
// as soon as it is drawn. Draws nothing when the context is another driver's (whose cache the
// window's driver does not read) or the program does not build.
void DrawStates(std::span<const State> states, bool overlay, const std::string& renderer,
                Outcomes& out) {
    const auto* mine = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string error;
    const GLuint program =
        !mine || renderer != mine ? 0
        : overlay                 ? glstate::LinkProgram(glsl::kUiVertex, glsl::kUiFragment, error)
                  : glstate::LinkProgram(glsl::kMeshVertex, glsl::kMeshFragment, error);
    if (!program) return;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glstate::ApplyWinding();
    const GLuint white = glstate::MakeWhiteTexture();
    GLuint picture = 0;
    {
        TinyTarget target;
        for (const State state : states) {
            if (state == State::OverlayPicture) {
                if (!picture) picture = MakePictureTexture();
                glBindTexture(GL_TEXTURE_2D, picture);
            } else {
                glBindTexture(GL_TEXTURE_2D, white);
            }
            if (overlay)
                DrawOverlay(program);
            else
                DrawMesh(program, MeshBlend(state));
            glFinish();  // the driver compiles inside the draw; this returns once it is done
            Publish(out[static_cast<std::size_t>(state)],
                    glGetError() == GL_NO_ERROR ? GlWarmUp::kDrawn : GlWarmUp::kFailed);
        }
    }
    glDeleteTextures(1, &white);
    if (picture) glDeleteTextures(1, &picture);
    glDeleteProgram(program);
}

// One worker: a context of its own on the warm-up display, its states drawn in it. Every state
// it leaves undrawn is published as failed, so that nobody waits for it.
void Work(EGLDisplay d, std::span<const State> states, const std::string& renderer, Outcomes& out) {
    const bool overlay = states.front() == State::Overlay;
#ifdef __linux__
    // The mesh states matter only to scenes with meshes: on a busy machine they give way to the
    // main thread and the overlay (a thread's nice value is its own on Linux).
    if (!overlay) (void)setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 5);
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
            DrawStates(states, overlay, renderer, out);
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(d, ctx);
    }
    for (const State state : states) {
        auto& o = out[static_cast<std::size_t>(state)];
        if (o.load() == GlWarmUp::kRunning) Publish(o, GlWarmUp::kFailed);
    }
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

bool GlWarmUp::Helps(std::string_view renderer) {
    return renderer.find("llvmpipe") != std::string_view::npos &&
           !SwitchedOn("MESA_SHADER_CACHE_DISABLE") && !SwitchedOn("MESA_GLSL_CACHE_DISABLE");
}

bool GlWarmUp::SpareCores() {
    const unsigned cores = std::thread::hardware_concurrency();
    double load = 0;
    if (cores == 0 || ::getloadavg(&load, 1) != 1) return true;  // unknown: assume a quiet machine
    return load + double(kWorkers) <= double(cores);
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
    return std::unique_ptr<GlWarmUp>(new GlWarmUp(d, renderer, std::move(display)));
}

GlWarmUp::GlWarmUp(void* d, const std::string& renderer, std::unique_ptr<Display> display)
    : display_(std::move(display)) {
    for (const std::span<const State> states : kGroups) {
        try {
            workers_.emplace_back(
                [d, renderer, states, out = &outcome_] { Work(d, states, renderer, *out); });
        } catch (const std::system_error&) {
            // No more threads: these states are compiled at their first draw.
            for (const State state : states)
                Publish(outcome_[static_cast<std::size_t>(state)], kFailed);
        }
    }
}

GlWarmUp::~GlWarmUp() {
    Wait();
}

void GlWarmUp::WaitFor(WarmState state) {
    const auto i = static_cast<std::size_t>(state);
    if (i >= kStateCount) return;
    outcome_[i].wait(kRunning);
    if (idle()) JoinAll();
}

void GlWarmUp::Wait() {
    for (std::size_t i = 0; i < kStateCount; ++i) outcome_[i].wait(kRunning);
    JoinAll();
}

bool GlWarmUp::idle() const {
    for (const auto& o : outcome_)
        if (o.load() == kRunning) return false;
    return true;
}

int GlWarmUp::warmed() const {
    int n = 0;
    for (const auto& o : outcome_) n += o.load() == kDrawn ? 1 : 0;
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
