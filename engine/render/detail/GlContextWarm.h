// GlContextWarm — the window context's own first draw of each warmed state, one state a frame
// after the warm-up has ended (private to the render module; used by GlBackend).
//
//     GlContextWarm warm;
//     if (!warm.done()) warm.Step({overlay, mesh, shadowed, depth});   // after a frame's swap
//
// The warm-up's workers (GlWarmUp) leave each state's compiled code in the driver's shader cache,
// but a context still loads it from there at its own first draw of the state: 1 to 5 ms a state,
// some fifteen of them in the first frame of a run, which made that frame miss its budget. Step()
// draws the next state of the warm-up's list with the window's own program objects into a tiny
// target of the frame's formats, so that the cost is spread over light frames (a menu waiting for
// the player) and a scene's first frame finds the code loaded. A state whose program is 0 (the
// shadowed ones with shadows off) is passed over. Step() leaves the GL state as a frame expects
// it between frames: blending, depth test and culling off, nothing bound.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>

namespace engine {

namespace warmdraw {
struct TinyTarget;
}

class GlContextWarm {
  public:
    // The window's program objects for each WarmProgram.
    struct Programs {
        GLuint overlay = 0, mesh = 0, shadowed = 0, depth = 0, water = 0, shadowedWater = 0;
    };

    GlContextWarm();
    ~GlContextWarm();
    GlContextWarm(const GlContextWarm&) = delete;
    GlContextWarm& operator=(const GlContextWarm&) = delete;

    // Draws the next state that has a program.
    void Step(const Programs& programs);
    bool done() const;
    // For a context that is gone: forgets its GL objects without touching GL (the driver freed
    // them with the context).
    void Abandon();

  private:
    std::size_t next_ = 0;
    std::unique_ptr<warmdraw::TinyTarget> target_;  // made at the first step
};

}  // namespace engine
