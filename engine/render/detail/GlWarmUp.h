// GlWarmUp — the GL back end's drawing states compiled on worker threads while the game starts
// (private to the render module).
//
// A software driver (Mesa's llvmpipe) turns every combination of program, vertex layout, blend,
// depth and sampling state into machine code the first time a draw uses it: 15 to 50 ms each, all
// paid inside the first frame that shows a new kind of draw. The sampling part counts the bound
// texture's filter, wrap, whether it has mip levels and whether each side is a power of two. The
// run's first frame uses seven such states (opaque meshes plain and with a ground picture, blended
// meshes with a clamped picture and with texts, the overlay with texts and with pictures of both
// kinds of side) against the menu's two, and its effects add two more soon after.
//
// Start() opens offscreen contexts of its own on a few worker threads and draws one triangle of
// each state of the list exactly as a frame does (same programs, layouts, formats and state; see
// GlStates.h). The driver keeps what it compiled in its shader cache, where the window's context
// finds it on its own first draw of that state instead of compiling again. The workers take the
// states in the list's order (what first frames draw comes first) while the window opens its
// scene. Before its first draw of a state the back end waits for that state (WaitFor): the rest
// of its compile is shorter than compiling it again. Nothing depends on the wait for correctness:
// a state drawn before it is warmed is compiled twice, and a state not in the list is compiled at
// its first draw, that's all.
//
// The cache key of a state also depends on whether the program object drawing it has compiled
// a state before (the driver rewrites a program's intermediate code at its first compile, in a
// way that depends on what it compiled; see WorkerPrograms in GlWarmDraw.h). So each state is
// drawn by a program object of its own: the key under which a window's program that has found
// every state so far in the cache looks it up. A window's program that compiled a state itself
// (one not in the list, or, with an Idle warm-up, one not drawn yet) finds none of its later
// states and compiles them too: hence every state a frame draws belongs in the list.
//
// Only for drivers that compile on first use and keep a cache: Start() returns null for any
// other renderer, and when the shader cache is switched off (MESA_SHADER_CACHE_DISABLE).
//
// Adding a state (a new pass, program or kind of texture):
//   1. If it needs a program the workers do not draw yet, add it to WarmProgram and give it its
//      sources, vertex layout and fixed state in GlWarmDraw.cpp, through the same GlStates.h
//      helpers its pass uses, and (if it samples more than one texture) bind the others as its
//      pass does.
//   2. Add a WarmState for it to kStates (GlWarmUp.cpp): among the first-frame states if a scene's
//      first frame draws it, else after them.
//   3. Call WaitForWarm with the same WarmState where the pass first draws it (GlBackend.cpp).
// A state drawn in a way the list does not match exactly is simply not warmed; the probe described
// in docs/benchmarks.md shows which states a frame compiles.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

// The programs (with their vertex layouts) the frame draws with: the overlay, meshes, meshes in a
// pass that reads the sun's shadow map (of the default quality's taps, ShadowSettings.h), the
// depth-only pass that draws that map (its blend and sampling are always Opaque and plain), and
// the water forms of the two mesh programs.
enum class WarmProgram { Overlay, Mesh, ShadowedMesh, ShadowDepth, Water, ShadowedWater };

// How a draw samples its texture, as far as the driver's compiled code depends on it.
struct WarmSampling {
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    bool mips = false;
    bool powerOfTwoWidth = false, powerOfTwoHeight = false;
    bool anisotropic = false;  // mipmapped with an anisoLevel over 1 (lane markings)

    // The sampling of a texture (null: the white texture of untextured draws, sampled as texts).
    static WarmSampling Of(const Texture* texture);
    static WarmSampling Of(int width, int height, FilterMode filter, TextureWrapMode wrap,
                           bool mips, int anisoLevel = 1);
    bool operator==(const WarmSampling&) const = default;
};

// One compiled drawing state. The overlay blends as Transparent, or draws Opaque (a blit).
struct WarmState {
    WarmProgram program = WarmProgram::Overlay;
    BlendMode blend = BlendMode::Transparent;
    WarmSampling sampling;
    bool operator==(const WarmState&) const = default;

    // The mesh program of a pass that reads the shadow map or not, for water or not.
    static constexpr WarmProgram MeshProgramOf(bool shadowed, bool water) {
        if (water) return shadowed ? WarmProgram::ShadowedWater : WarmProgram::Water;
        return shadowed ? WarmProgram::ShadowedMesh : WarmProgram::Mesh;
    }
};

// Start's condition on the machine's load. SpareCores: while the game starts, with as many
// workers as the one-minute load leaves cores spare beside the main thread (none when that is
// fewer than two). Idle: at any load, a few workers at the scheduler's idle priority, so that
// they run only on time no frame wants, and WaitFor never blocks (a state not drawn yet is
// compiled by the frame, as without a warm-up): for the time a menu waits for the player.
// Always: for tests.
enum class WarmWhen { SpareCores, Idle, Always };

class GlWarmUp {
  public:
    // The states the workers draw, in the order they take them (see "Adding a state" above).
    static std::span<const WarmState> States();

    // For the current context's renderer; null when warming would not help it, the machine has
    // no cores to spare (unless `when` is Always) or no worker context can be made.
    static std::unique_ptr<GlWarmUp> Start(WarmWhen when = WarmWhen::SpareCores);
    // For a window about to open, before any context is current (so that the workers compile
    // while the window system opens the window): the workers draw only when their own renderer
    // is one the warm-up helps. The window drops it when its context's renderer is not (Helps).
    static std::unique_ptr<GlWarmUp> StartEarly();
    // How many workers a start-up warm-up would have now: the cores the one-minute load average
    // leaves beside the main thread, at most the warm-up's own limit; 0 when too few.
    static int SpareWorkers();
    // Whether a renderer of this name compiles its states on first use into a shader cache.
    static bool Helps(std::string_view renderer);
    ~GlWarmUp();  // stops the workers after the state each is drawing, and joins them
    GlWarmUp(const GlWarmUp&) = delete;
    GlWarmUp& operator=(const GlWarmUp&) = delete;

    // Blocks until `state` is drawn by a worker, or given up (the driver's cache write of what
    // it compiled is queued by then and lands within moments). Returns at once for a state not
    // in the list, and for any state of an Idle warm-up.
    void WaitFor(const WarmState& state);
    // Blocks until the workers have drawn everything and ended, and joins them. The workers of an
    // Idle warm-up leave what they have not begun and finish the state they draw at normal
    // priority.
    void Wait();
    // Whether the workers have been joined (after Wait(), or a WaitFor() that found all ended).
    bool finished() const { return joined_; }
    // How many states have been drawn so far (their first drawing).
    int warmed() const;
    // Whether every worker has ended (so that Wait() would not block).
    bool idle() const;

    static constexpr int kRunning = 0, kDrawn = 1, kFailed = 2;

    struct Shared;  // what the workers share (GlWarmUp.cpp)

  private:
    struct Display;
    // `renderer`: the only renderer the workers may draw with, or empty for any that Helps.
    static std::unique_ptr<GlWarmUp> StartFor(const std::string& renderer, WarmWhen when);
    GlWarmUp(void* eglDisplay, const std::string& renderer, std::unique_ptr<Display> owned,
             int workers, bool idle);

    void JoinAll();
    void Stop();

    std::unique_ptr<Display> display_;  // terminated after the workers when this opened it
    std::unique_ptr<Shared> shared_;    // what the workers read and write
    std::vector<std::thread> workers_;
    bool idle_ = false;
    bool joined_ = false;
};

}  // namespace engine
