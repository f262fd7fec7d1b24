#include "engine/render/detail/GlWarmUp.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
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

// In the order the workers take them. First what scenes' first frames draw: every scene's
// overlay (texts and untextured, icons of odd sides); the run's frame, whose camera reads the
// shadow map (the sky's clamped gradient, the depth map, the road and scenery plain and with
// ground pictures, the lane markings, soft discs, the HUD's pictures); the menu's backdrop.
// Then what comes later: the run's additive effects (sparks, streaks) a few seconds in, water
// where a theme has it, texts of 2^n sides whenever one is written, the other scenes' meshes.
constexpr WarmState kStates[]{
    Overlay(kPlain),
    Overlay(kOddPicture),
    Mesh(BlendMode::Transparent, kClampedPicture),
    {WarmProgram::ShadowDepth, BlendMode::Opaque, kPlain},
    Shadowed(BlendMode::Opaque, kPlain),
    Shadowed(BlendMode::Opaque, kPicture),
    Shadowed(BlendMode::Transparent, kMarkingDash),
    Shadowed(BlendMode::Transparent, kMarkingLine),
    Shadowed(BlendMode::Transparent, kPlain),
    Shadowed(BlendMode::Transparent, kClampedPicture),
    Overlay(kPicture),
    Mesh(BlendMode::Opaque, kPlain),
    Mesh(BlendMode::Transparent, kPlain),
    Mesh(BlendMode::Transparent, kPicture),
    // Later.
    Shadowed(BlendMode::Additive, kClampedPicture),
    Shadowed(BlendMode::Additive, kPlain),
    Shadowed(BlendMode::Transparent, kPicture),
    {WarmProgram::ShadowedWater, BlendMode::Opaque, kPicture},
    Overlay(kTextHigh),
    Overlay(kTextWide),
    Overlay(kTextSquare),
    Shadowed(BlendMode::Transparent, kTextHigh),
    Shadowed(BlendMode::Transparent, kTextWide),
    Shadowed(BlendMode::Transparent, kTextSquare),
    Mesh(BlendMode::Opaque, kPicture),
    Mesh(BlendMode::Transparent, kMarkingLine),
    Mesh(BlendMode::Transparent, kMarkingDash),
    Mesh(BlendMode::Transparent, kTextHigh),
    Mesh(BlendMode::Transparent, kTextWide),
    Mesh(BlendMode::Transparent, kTextSquare),
    Mesh(BlendMode::Additive, kClampedPicture),
    Mesh(BlendMode::Additive, kPlain),
    {WarmProgram::Water, BlendMode::Opaque, kPicture},
};
constexpr std::size_t kStateCount = std::size(kStates);
// How many of kStates first frames draw: these run at normal priority, the rest give way to the
// main thread (a nice value).
constexpr std::size_t kFirstFrameStates = 14;
constexpr int kLaterNice = 4;
// Workers: enough for the first-frame states to take about two rounds. With fewer spare cores
// than the minimum, the warm-up's own contexts and programs cost a start more than they save.
constexpr int kMaxWorkers = 8, kMinWorkers = 2, kIdleWorkers = 4;

void Publish(Outcome& outcome, int value) {
    outcome.store(value);
    outcome.notify_all();
}

// Draws `state` with `program` and returns once the driver has compiled it, whether it drew.
bool DrawOne(const WarmState& state, GLuint program, GLuint frameTarget) {
    DrawState(state, program, frameTarget);
    glFinish();  // the driver compiles inside the draw; this returns once it is done
    return glGetError() == GL_NO_ERROR;
}

// Where `state` stands in kStates, or kStateCount.
std::size_t IndexOf(const WarmState& state) {
    for (std::size_t i = 0; i < kStateCount; ++i)
        if (kStates[i] == state) return i;
    return kStateCount;
}

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// What the workers share: the next state to take, each state's outcome, the workers' thread ids
// and the request to stop.
struct GlWarmUp::Shared {
    // The first-draw probe's switch (GlFirstDrawProbe.h) also logs each drawing of a worker.
    const bool traced = [] {
        const char* v = std::getenv("LR_GL_FIRST_DRAWS");
        return v && v[0] == '1';
    }();
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    Outcome outcome[kStateCount]{};
    std::atomic<int> running{0};
    std::atomic<long> threadIds[kMaxWorkers]{};
    std::atomic<bool> stop{false};
};

namespace {

// A worker's priority, lowered as it reaches later items (a thread may give up priority, not
// take it back). Idle workers stay at the scheduler's idle priority until Stop() lifts them.
class WorkerPriority {
  public:
    WorkerPriority(bool idle, std::atomic<long>& tid, const std::atomic<bool>& stop) : idle_(idle) {
#ifdef __linux__
        tid_ = static_cast<long>(::syscall(SYS_gettid));
        tid.store(tid_);
        if (idle_) {
            const sched_param none{};
            (void)sched_setscheduler(0, SCHED_IDLE, &none);
            // Stopped before that: what is left runs at normal priority (GlWarmUp::Stop).
            if (stop.load()) (void)sched_setscheduler(0, SCHED_OTHER, &none);
        }
#else
        (void)tid;
        (void)stop;
#endif
    }
    void NiceAtLeast(int nice) {
        if (idle_ || nice <= nice_) return;
        nice_ = nice;
#ifdef __linux__
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(tid_), nice);
#endif
    }

  private:
    bool idle_;
    long tid_ = 0;
    int nice_ = 0;
};

// One worker's drawing: takes items until none is left or it is asked to stop.
class WorkerDraws {
  public:
    WorkerDraws(const std::string& renderer, GlWarmUp::Shared& shared, WorkerPriority& priority)
        : programs_(renderer), shared_(shared), priority_(priority) {
        glActiveTexture(GL_TEXTURE0);
        glstate::ApplyWinding();
    }

    void Run() {
        for (;;) {
            if (shared_.stop.load()) return;
            const std::size_t item = shared_.next.fetch_add(1);
            if (item >= kStateCount) return;
            const auto begun = std::chrono::steady_clock::now();
            priority_.NiceAtLeast(item < kFirstFrameStates ? 0 : kLaterNice);
            if (!Draw(item)) return;
            if (shared_.traced) Trace(item, begun);
        }
    }

  private:
    // State i by a program object of its own (see the header), published as soon as it is drawn.
    bool Draw(std::size_t i) {
        const GLuint program = programs_.Fresh(kStates[i].program);
        if (!program) {  // another driver's context, or the program does not build
            Publish(shared_.outcome[i], GlWarmUp::kFailed);
            return false;
        }
        const bool drawn = DrawOne(kStates[i], program, target_.fbo);
        Publish(shared_.outcome[i], drawn ? GlWarmUp::kDrawn : GlWarmUp::kFailed);
        return true;
    }

    void Trace(std::size_t item, std::chrono::steady_clock::time_point begun) const {
        using Ms = std::chrono::duration<double, std::milli>;
        const auto now = std::chrono::steady_clock::now();
        Debug::Log("GL warm-up: state ", item, " drawn in ", Ms(now - begun).count(), " ms, ",
                   Ms(now - shared_.started).count(), " ms after the start");
    }

    WorkerPrograms programs_;
    TinyTarget target_;
    GlWarmUp::Shared& shared_;
    WorkerPriority& priority_;
};

// Publishes every state not drawn as given up, so that nobody waits for it.
void GiveUpUndrawn(GlWarmUp::Shared& shared) {
    for (Outcome& o : shared.outcome)
        if (o.load() == GlWarmUp::kRunning) Publish(o, GlWarmUp::kFailed);
}

// One worker: a context of its own on the warm-up display, the states it takes drawn in it.
void Work(EGLDisplay d, const std::string& renderer, GlWarmUp::Shared& shared, int index,
          bool idle) {
    WorkerPriority priority(idle, shared.threadIds[index], shared.stop);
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
        if (eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
            WorkerDraws draws(renderer, shared, priority);
            draws.Run();
        }
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(d, ctx);
    }
    if (shared.running.fetch_sub(1) == 1) GiveUpUndrawn(shared);  // the last one to end
}

int WorkersFor(WarmWhen when) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    switch (when) {
        case WarmWhen::SpareCores:
            return GlWarmUp::SpareWorkers();
        case WarmWhen::Idle:
            return std::clamp(cores - 1, 1, kIdleWorkers);
        case WarmWhen::Always:
            return std::clamp(cores - 1, 1, kMaxWorkers);
    }
    return 0;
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

std::span<const WarmState> GlWarmUp::States() {
    return kStates;
}

bool GlWarmUp::Helps(std::string_view renderer) {
    return renderer.find("llvmpipe") != std::string_view::npos &&
           !SwitchedOn("MESA_SHADER_CACHE_DISABLE") && !SwitchedOn("MESA_GLSL_CACHE_DISABLE");
}

int GlWarmUp::SpareWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    double load = 0;
    if (cores == 0) return kMinWorkers;  // unknown: assume a small quiet machine
    if (::getloadavg(&load, 1) != 1) load = 0;
    const int spare = cores - 1 - static_cast<int>(std::ceil(load));
    return spare < kMinWorkers ? 0 : std::min(spare, kMaxWorkers);
}

std::unique_ptr<GlWarmUp> GlWarmUp::Start(WarmWhen when) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !Helps(renderer)) return nullptr;
    return StartFor(renderer, when);
}

std::unique_ptr<GlWarmUp> GlWarmUp::StartEarly() {
    // The shader cache's switches are known already; the renderer is the workers' to check.
    if (!Helps("llvmpipe")) return nullptr;
    return StartFor("", WarmWhen::SpareCores);
}

std::unique_ptr<GlWarmUp> GlWarmUp::StartFor(const std::string& renderer, WarmWhen when) {
    const int workers = WorkersFor(when);
    if (workers <= 0) return nullptr;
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
        new GlWarmUp(d, renderer, std::move(display), workers, when == WarmWhen::Idle));
}

GlWarmUp::GlWarmUp(void* d, const std::string& renderer, std::unique_ptr<Display> display,
                   int workers, bool idle)
    : display_(std::move(display)), shared_(std::make_unique<Shared>()), idle_(idle) {
    Shared& shared = *shared_;
    shared.running.store(workers);
    for (int i = 0; i < workers; ++i) {
        try {
            workers_.emplace_back(
                [d, renderer, &shared, i, idle] { Work(d, renderer, shared, i, idle); });
        } catch (const std::system_error&) {
            // No more threads: the others take what this one would have. With none left running
            // (or none at all), what nobody drew is given up and compiled at its first draw.
            if (shared.running.fetch_sub(workers - i) == workers - i) GiveUpUndrawn(shared);
            break;
        }
    }
}

GlWarmUp::~GlWarmUp() {
    Stop();
    JoinAll();
}

void GlWarmUp::WaitFor(const WarmState& state) {
    const std::size_t i = IndexOf(state);
    if (i >= kStateCount) return;
    // An idle worker may get no time at all on a busy machine: the frame compiles instead.
    if (!idle_) shared_->outcome[i].wait(kRunning);
    if (idle()) JoinAll();
}

void GlWarmUp::Wait() {
    if (idle_) Stop();
    JoinAll();
}

void GlWarmUp::Stop() {
    shared_->stop.store(true);
#ifdef __linux__
    if (!idle_) return;
    // What an idle worker draws now it finishes at normal priority, so that the join is short.
    const sched_param none{};
    for (const std::atomic<long>& id : shared_->threadIds)
        if (const long tid = id.load())
            (void)sched_setscheduler(static_cast<pid_t>(tid), SCHED_OTHER, &none);
#endif
}

bool GlWarmUp::idle() const {
    return shared_->running.load() == 0;
}

int GlWarmUp::warmed() const {
    int n = 0;
    for (const Outcome& o : shared_->outcome) n += o.load() == kDrawn ? 1 : 0;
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
