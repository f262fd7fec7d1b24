#include "engine/render/RenderBackend.h"

namespace engine {

void NullBackend::Blit(const Texture& source, RenderTexture& target) {
    // Nearest-neighbour resample: exact for equal sizes, which is what copies of textures use.
    auto& dst = target.mutablePixels();
    const auto& src = source.pixels();
    const int sw = source.width(), sh = source.height(), dw = target.width(), dh = target.height();
    for (int y = 0; y < dh; ++y) {
        const int sy = y * sh / dh;
        for (int x = 0; x < dw; ++x) {
            const int sx = x * sw / dw;
            for (int k = 0; k < 4; ++k)
                dst[(std::size_t(y) * dw + x) * 4 + k] = src[(std::size_t(sy) * sw + sx) * 4 + k];
        }
    }
    target.MarkChanged();
}

}  // namespace engine
