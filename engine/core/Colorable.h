// Colorable — a component with a colour (and so an alpha) that tweens and fades can drive.
//
// Renderers, sprites, UI images and texts implement it; the tween library finds it on an object to
// run colour and alpha tweens without knowing which kind of component it is.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Colorable {
  public:
    virtual ~Colorable() = default;
    virtual Color color() const = 0;
    virtual void setColor(const Color& c) = 0;
};

}  // namespace engine
