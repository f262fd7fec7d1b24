// GlWarmRecord — the note that the driver's shader cache holds every warm state already (private
// to the render module).
//
//     if (GlWarmRecord::Holds(renderer)) ...     // no workers: the window loads each state itself
//     GlWarmRecord::Write(renderer);             // after a warm-up that drew every state
//
// A warm-up (GlWarmUp.h) fills the driver's cache before the window's first draws need it. Once
// one has drawn every state, later starts find them all there and workers only cost: contexts of
// their own to open on the main thread's set-up, and first frames that wait for a worker instead
// of loading the state from the cache at once (a start drawing the run directly: some 20 ms).
// So a warm-up that drew every state notes it beside the driver's cache, for the renderer it drew
// with, and a start that finds the note for the same states and sources starts no workers; the
// window's context loads each state from the cache itself, at its first draw or one a frame while
// a page waits (GlContextWarm.h). Should the driver's cache have lost them since, the window
// compiles them at their first draw, as without a warm-up, and the driver keeps them again.
//
// The note lies where the driver's cache does: under MESA_SHADER_CACHE_DIR when that is set, else
// in the game's own cache folder ($XDG_CACHE_HOME/lanerush, ~/.cache/lanerush), and is named by a
// hash of the state list and the programs' sources, so that a game whose shaders changed warms
// again. None is read or written while the driver's cache is switched off.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class GlWarmRecord {
  public:
    // Where the note is, or empty when the driver keeps no cache.
    static std::filesystem::path Path();
    // The renderer the note was written for, if there is one.
    static std::optional<std::string> Renderer();
    // Whether the note is there for this renderer.
    static bool Holds(const std::string& renderer);
    // Writes the note (a failure only costs later starts their shortcut).
    static void Write(const std::string& renderer);
};

}  // namespace engine
