/*
 * Multiplies colour and state tint per channel: alpha 0.5 under tint alpha 0.5 draws at 0.25.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Color Graphic::drawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a};
}

}  // namespace engine
