// GlWarmUp — the GL back end's drawing states compiled on worker threads while the game starts
// (private to the render module).
//
// A software driver (Mesa's llvmpipe) turns every combination of program, vertex layout, blend,
// depth and sampling state into machine code the first time a draw uses it: 15 to 50 ms each, all
// paid inside the first frame that shows a new kind of draw. The run's first frame uses four
// (opaque and transparent meshes, the overlay with texts and with pictures) against the menu's one
// or two, and additive effects follow soon after.
//
// Start() opens offscreen contexts of its own on three worker threads (the overlay's states, opaque
// meshes, blended meshes) and draws one triangle of each state exactly as a frame does (same
// programs, layouts, formats and state; see GlStates.h). The driver keeps what it compiled in its
// shader cache, where the window's context finds it on its own first draw of that state instead of
// compiling again. The workers run while the window opens its scene. Before its first draw of a
// state the back end waits for that state's worker (WaitFor): the rest of its compile is shorter
// than compiling it again. Nothing depends on the wait for correctness: a state drawn before its
// worker is done is compiled twice, that's all.
//
// Only for drivers that compile on first use and keep a cache: Start() returns null for any
// other renderer, and when the shader cache is switched off (MESA_SHADER_CACHE_DISABLE). And only
// with cores to spare: on a machine already busier than its cores the workers' extra work (their
// contexts, programs, states a scene may never draw) slows the start more than the cache saves, so
// then each state is compiled at its first draw as without a warm-up.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// The states of a frame that the workers compile, in the order each worker draws them: the
// overlay's first, as every scene's first frame draws it. Meshes and the overlay are warmed with
// the sampling of texts and untextured draws; the overlay also with a picture's (Texture's
// defaults: bilinear, repeating, mipmapped, here power-of-two sides as icons have).
enum class WarmState { Overlay, OverlayPicture, MeshOpaque, MeshTransparent, MeshAdditive, Count };

// Start's condition on the machine's load (Always: for tests).
enum class WarmWhen { SpareCores, Always };

class GlWarmUp {
  public:
    static constexpr int kWorkers = 3;

    // For the current context's renderer; null when warming would not help it, the machine has
    // no cores to spare (unless `when` is Always) or no worker context can be made.
    static std::unique_ptr<GlWarmUp> Start(WarmWhen when = WarmWhen::SpareCores);
    // Whether the one-minute load average leaves a core for each worker.
    static bool SpareCores();
    // Whether a renderer of this name compiles its states on first use into a shader cache.
    static bool Helps(std::string_view renderer);
    ~GlWarmUp();  // waits for the workers
    GlWarmUp(const GlWarmUp&) = delete;
    GlWarmUp& operator=(const GlWarmUp&) = delete;

    // Blocks until `state` is drawn by its worker, or its worker gave it up (the driver's cache
    // write of what it compiled is queued by then and lands within moments).
    void WaitFor(WarmState state);
    // Blocks until every worker has ended, and joins them.
    void Wait();
    // Whether the workers have been joined (after Wait(), or a WaitFor() that found all ended).
    bool finished() const { return joined_; }
    // How many states the workers have drawn so far.
    int warmed() const;
    // Whether every state is drawn or given up (so that Wait() would hardly block).
    bool idle() const;

    static constexpr int kRunning = 0, kDrawn = 1, kFailed = 2;

  private:
    struct Display;
    GlWarmUp(void* eglDisplay, const std::string& renderer, std::unique_ptr<Display> owned);

    void JoinAll();

    std::unique_ptr<Display> display_;  // terminated after the workers when this opened it
    std::vector<std::thread> workers_;
    // Each state's outcome (kRunning until drawn or given up), written only by its worker.
    std::array<std::atomic<int>, static_cast<std::size_t>(WarmState::Count)> outcome_{};
    bool joined_ = false;
};

}  // namespace engine
