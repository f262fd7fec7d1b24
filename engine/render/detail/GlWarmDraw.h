// GlWarmDraw — what a warm-up draws, set exactly as the frame's passes set it (private to the
// render module; used by GlWarmUp.cpp on its workers and GlContextWarm.cpp in the window).
//
//     TinyTarget target;                       // the frame's formats, 4 x 4 pixels, bound
//     WorkerPrograms programs(renderer);       // a worker's program objects
//     DrawState(state, programs.Fresh(state.program), target.fbo);
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/render/detail/GlWarmUp.h"

namespace engine::warmdraw {

// The frame's formats: colour RGBA8 and depth-stencil D24S8 (GlBackend::EnsureFrameTarget).
struct TinyTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    TinyTarget();
    ~TinyTarget();
    TinyTarget(const TinyTarget&) = delete;
    TinyTarget& operator=(const TinyTarget&) = delete;
};

// A worker's program objects, each linked on request; none when the context is another driver's
// than `renderer` (whose cache the window's driver does not read), or, with `renderer` empty, one
// the warm-up does not help.
//
// Why a new object per state: llvmpipe keys a cached state on the program's intermediate code,
// which it rewrites the first time it compiles a state of that object. A window's program that
// has compiled nothing yet finds in the cache only states first drawn by an object of their own.
class WorkerPrograms {
  public:
    explicit WorkerPrograms(const std::string& renderer);
    ~WorkerPrograms();
    WorkerPrograms(const WorkerPrograms&) = delete;
    WorkerPrograms& operator=(const WorkerPrograms&) = delete;

    // A new program object of this kind, bound and owned by this; 0 when it does not build.
    GLuint Fresh(WarmProgram program);

  private:
    static GLuint Link(WarmProgram program);

    bool usable_ = false;
    std::vector<GLuint> programs_;
};

// The vertex and fragment sources a program of this kind is linked from (the window's forms).
struct ProgramSources {
    std::string vertex, fragment;
};
ProgramSources SourcesOf(WarmProgram program);

// One state's triangle, as its pass draws it, into `frameTarget` (a depth-pass state into a
// depth map of its own, leaving `frameTarget` bound again), sampling a small picture made for it
// as the state samples (deleted after the draw).
void DrawState(const WarmState& state, GLuint program, GLuint frameTarget);

}  // namespace engine::warmdraw
