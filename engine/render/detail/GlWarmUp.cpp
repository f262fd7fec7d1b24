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

#include "engine/render/detail/GlStates.h"
#include "engine/render/detail/GlWarmDraw.h"

namespace engine {

namespace {

using namespace warmdraw;

bool SwitchedOn(const char* variable) {
    const char* v = std::getenv(variable);
    return v &&
           (std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0 || std::strcmp(v, "yes") == 0);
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
