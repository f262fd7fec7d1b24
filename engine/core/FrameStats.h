// FrameStats — the distribution of a list of frame times, for reports and benchmarks.
//
//     const engine::FrameDistribution d = engine::Distribute(intervalsMs);
//     d.median; d.p99; d.over33;                 // milliseconds; frames over 33 ms
//     engine::FramesPerSecond(intervalsMs);      // frames shown per second of the whole stretch
//
// Percentiles are nearest-rank: the p-th percentile is the smallest value with at least p per cent
// of the frames at or below it, so it is always a frame that really happened (p99.9 of 36 000
// frames is the 36th worst). "Over" counts are strictly greater than the bound: a frame of exactly
// 33 ms kept its budget. An empty list gives zeros.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct FrameDistribution {
    std::size_t count = 0;
    double min = 0, median = 0, p90 = 0, p99 = 0, p999 = 0, max = 0, mean = 0;
    std::size_t over16_7 = 0;  // frames longer than one frame at 60 Hz (16.7 ms)
    std::size_t over33 = 0;    // frames longer than two (33 ms): a visible hitch
};

FrameDistribution Distribute(std::vector<double> ms);
// Frames per second over the whole stretch: count / sum of the intervals; 0 when it is empty.
double FramesPerSecond(const std::vector<double>& intervalsMs);

}  // namespace engine
