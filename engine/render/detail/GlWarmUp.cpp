#include "engine/render/detail/GlWarmUp.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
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

// Draws `state` in the current context; false when that context is another driver's (whose cache
// the window's driver does not read) or its programs do not build.
bool DrawState(State state, const std::string& renderer) {
    const auto* mine = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!mine || renderer != mine) return false;
    std::string error;
    const bool overlay = state == State::Overlay || state == State::OverlayPicture;
    const GLuint program =
        overlay ? glstate::LinkProgram(glsl::kUiVertex, glsl::kUiFragment, error)
                : glstate::LinkProgram(glsl::kMeshVertex, glsl::kMeshFragment, error);
    if (!program) return false;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    const GLuint texture =
        state == State::OverlayPicture ? MakePictureTexture() : glstate::MakeWhiteTexture();
    glstate::ApplyWinding();
    {
        TinyTarget target;
        if (overlay)
            DrawOverlay(program);
        else
            DrawMesh(program, state == State::MeshOpaque        ? BlendMode::Opaque
                              : state == State::MeshTransparent ? BlendMode::Transparent
                                                                : BlendMode::Additive);
        glFinish();  // the driver compiles at the draw and stores in its cache before this returns
    }
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    return glGetError() == GL_NO_ERROR;
}

// One worker: a context of its own on the warm-up display, one state drawn in it.
void Work(EGLDisplay d, State state, const std::string& renderer, std::atomic<int>& outcome) {
    int result = GlWarmUp::kFailed;
    if (!eglBindAPI(EGL_OPENGL_API)) {  // the API is chosen per thread
        outcome.store(result);
        return;
    }
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                            3,
                            EGL_CONTEXT_MINOR_VERSION,
                            3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                            EGL_NONE};
    const EGLContext ctx = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (ctx == EGL_NO_CONTEXT) {
        outcome.store(result);
        return;
    }
    if (eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx))
        result = DrawState(state, renderer) ? GlWarmUp::kDrawn : GlWarmUp::kFailed;
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d, ctx);
    outcome.store(result);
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

std::unique_ptr<GlWarmUp> GlWarmUp::Start() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !Helps(renderer)) return nullptr;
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
    for (std::size_t i = 0; i < kStateCount; ++i) {
        try {
            workers_.emplace_back([d, renderer, state = static_cast<State>(i), out = &outcome_[i]] {
                Work(d, state, renderer, *out);
            });
        } catch (const std::system_error&) {
            break;  // no more threads: the states left are compiled at their first draw
        }
    }
}

GlWarmUp::~GlWarmUp() {
    Wait();
}

void GlWarmUp::WaitFor(WarmState state) {
    const auto i = static_cast<std::size_t>(state);
    if (i >= workers_.size() || !workers_[i].joinable()) return;
    workers_[i].join();
    warmed_ += outcome_[i].load() == kDrawn ? 1 : 0;
    ++joined_;
    if (finished()) display_.reset();
}

bool GlWarmUp::idle() const {
    for (std::size_t i = 0; i < workers_.size(); ++i)
        if (workers_[i].joinable() && outcome_[i].load() == kRunning) return false;
    return true;
}

void GlWarmUp::Wait() {
    for (std::size_t i = 0; i < workers_.size(); ++i) WaitFor(static_cast<State>(i));
}

}  // namespace engine
