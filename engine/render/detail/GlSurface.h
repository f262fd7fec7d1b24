// GlSurface — where a GL context lives: an SDL window, or an offscreen EGL context (private).
//
// The GL back end draws every frame into its own framebuffer object; a window surface then copies
// that onto the window and swaps, an offscreen surface has nothing to show. So screenshots read the
// same pixels in both cases, whatever part of the window the desktop covers.
#pragma once

#include <memory>
#include <string>

#include "engine/render/detail/GlWarmUp.h"

namespace engine {

class GlSurface {
  public:
    virtual ~GlSurface() = default;
    virtual bool MakeCurrent() = 0;
    virtual bool onScreen() const = 0;
    virtual void Swap() = 0;
    virtual std::string name() const = 0;
    // The warm-up the surface started with its context, if any, for the back end to wait on.
    virtual std::unique_ptr<GlWarmUp> TakeWarmUp() { return nullptr; }
};

// An offscreen context through EGL (Mesa's surfaceless platform first, then the default display).
// Null, with `error` set, when none can be made.
std::unique_ptr<GlSurface> CreateOffscreenGlSurface(std::string& error);

}  // namespace engine
