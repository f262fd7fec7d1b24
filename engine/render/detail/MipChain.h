// MipChain — the smaller levels of an RGBA8 picture, made on the CPU (private to the render
// module).
//
//     for (const MipLevel& level : MakeMipChain(w, h, pixels)) upload(level);   // levels 1 .. n
//
// Each level halves the one before it (rounding down, never below 1) until 1 x 1, as GL sizes a
// full chain. A pixel of a level is the area-weighted mean of the pixels of the level before it
// that it covers (a plain 2 x 2 mean where a side is even; odd sides spread one source pixel over
// two). Made here rather than by the driver: a software driver generates mipmaps by drawing, and
// pays for compiling its blitting code the first time it does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, in the picture's row order
};

// Levels 1 .. n of a `width` x `height` picture (level 0 is the picture itself); empty for a
// 1 x 1 picture, or when `rgba` does not hold width * height * 4 bytes.
std::vector<MipLevel> MakeMipChain(int width, int height, std::span<const std::uint8_t> rgba);

// The level after a `width` x `height` one (each side halved, at least 1).
MipLevel HalveLevel(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
