// GlWarmUp — the GL back end's drawing states compiled on worker threads while the game starts
// (private to the render module).
//
// A software driver (Mesa's llvmpipe) turns every combination of program, vertex layout, blend,
// depth and sampling state into machine code the first time a draw uses it: 15 to 50 ms each, all
// paid inside the first frame that shows a new kind of draw. The run's first frame uses four
// (opaque and transparent meshes, the overlay with texts and with pictures) against the menu's one
// or two, and additive effects follow soon after.
//
// Start() opens offscreen contexts of its own on worker threads, one per state, and draws one
// triangle of each state exactly as a frame does (same programs, layouts, formats and state; see
// GlStates.h). The driver keeps what it compiled in its shader cache, where the window's context
// finds it on its own first draw of that state instead of compiling again. The workers run while
// the window opens its scene. Before its first draw of a state the back end waits for that state's
// worker (WaitFor): the rest of its compile is shorter than compiling it again. Nothing depends on
// the wait for correctness: a state drawn before its worker is done is compiled twice, that's all.
//
// Only for drivers that compile on first use and keep a cache: Start() returns null for any
// other renderer, and when the shader cache is switched off (MESA_SHADER_CACHE_DISABLE).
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

// The states of a frame that the workers compile, one worker each; the overlay first, as every
// scene's first frame draws it. Meshes and the overlay are warmed with the sampling of texts and
// untextured draws; the overlay also with a picture's (Texture's defaults: bilinear, repeating,
// mipmapped, here power-of-two sides as icons have).
enum class WarmState { Overlay, OverlayPicture, MeshOpaque, MeshTransparent, MeshAdditive, Count };

class GlWarmUp {
  public:
    // For the current context's renderer; null when warming would not help it or no worker
    // context can be made.
    static std::unique_ptr<GlWarmUp> Start();
    // Whether a renderer of this name compiles its states on first use into a shader cache.
    static bool Helps(std::string_view renderer);
    ~GlWarmUp();  // waits for the workers
    GlWarmUp(const GlWarmUp&) = delete;
    GlWarmUp& operator=(const GlWarmUp&) = delete;

    // Blocks until the worker of `state` has drawn it (the driver's cache write of what it
    // compiled is queued by then and lands within moments).
    void WaitFor(WarmState state);
    // Blocks until every worker is done.
    void Wait();
    // Whether every worker has been waited for.
    bool finished() const { return joined_ == static_cast<int>(workers_.size()); }
    // How many states the workers compiled, of those waited for.
    int warmed() const { return warmed_; }
    // Whether every worker has ended (so that waiting for all of them would not block).
    bool idle() const;

    static constexpr int kRunning = 0, kDrawn = 1, kFailed = 2;

  private:
    struct Display;
    GlWarmUp(void* eglDisplay, const std::string& renderer, std::unique_ptr<Display> owned);

    std::unique_ptr<Display> display_;  // terminated after the workers when this opened it
    std::vector<std::thread> workers_;
    // Each worker's outcome (kRunning until it ends), written only by that worker.
    std::array<std::atomic<int>, static_cast<std::size_t>(WarmState::Count)> outcome_{};
    int joined_ = 0, warmed_ = 0;
};

}  // namespace engine
