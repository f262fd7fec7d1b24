#include "engine/render/detail/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// The source pixels one destination pixel covers along one side, with integer weights: an even
// side gives two pixels of equal weight; on an odd side a destination pixel covers a little over
// two source pixels (three of a side of three), each weighed by the quarters of it inside.
struct Taps {
    int first = 0, count = 0;
    int weight[3] = {0, 0, 0};
    int total = 0;
};

Taps TapsFor(int dst, int srcSize, int dstSize) {
    Taps t;
    if (srcSize == 1) {
        t.count = 1;
        t.weight[0] = t.total = 1;
        return t;
    }
    if (srcSize % 2 == 0) {
        t.first = 2 * dst;
        t.count = 2;
        t.weight[0] = t.weight[1] = 1;
        t.total = 2;
        return t;
    }
    // Pixel `dst` covers [dst, dst + 1) * srcSize / dstSize of the source.
    const double scale = double(srcSize) / double(dstSize);
    const double from = dst * scale, to = (dst + 1) * scale;
    t.first = std::clamp(int(from), 0, srcSize - 1);
    const int last = std::clamp(int(to - 1e-9), 0, srcSize - 1);
    t.count = std::min(3, last - t.first + 1);
    for (int i = 0; i < t.count; ++i) {
        const double a = std::max(from, double(t.first + i));
        const double b = std::min(to, double(t.first + i + 1));
        t.weight[i] = std::max(1, int((b - a) * 4.0 + 0.5));
        t.total += t.weight[i];
    }
    return t;
}

}  // namespace

MipLevel HalveLevel(int width, int height, std::span<const std::uint8_t> rgba) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    std::vector<Taps> columns(static_cast<std::size_t>(out.width));
    for (int x = 0; x < out.width; ++x) columns[std::size_t(x)] = TapsFor(x, width, out.width);
    for (int y = 0; y < out.height; ++y) {
        const Taps rows = TapsFor(y, height, out.height);
        for (int x = 0; x < out.width; ++x) {
            const Taps& cols = columns[std::size_t(x)];
            unsigned sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < rows.count; ++j)
                for (int i = 0; i < cols.count; ++i) {
                    const unsigned w = unsigned(rows.weight[j] * cols.weight[i]);
                    const std::uint8_t* p =
                        &rgba[(std::size_t(rows.first + j) * std::size_t(width) +
                               std::size_t(cols.first + i)) *
                              4];
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                }
            const unsigned total = unsigned(rows.total * cols.total);
            std::uint8_t* q = &out.rgba[(std::size_t(y) * std::size_t(out.width) + x) * 4];
            for (int c = 0; c < 4; ++c) q[c] = std::uint8_t((sum[c] + total / 2) / total);
        }
    }
    return out;
}

std::vector<MipLevel> MakeMipChain(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<MipLevel> levels;
    if (width < 1 || height < 1 || rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        return levels;
    while (width > 1 || height > 1) {
        const std::span<const std::uint8_t> source =
            levels.empty() ? rgba : std::span<const std::uint8_t>(levels.back().rgba);
        levels.push_back(HalveLevel(width, height, source));
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace engine
