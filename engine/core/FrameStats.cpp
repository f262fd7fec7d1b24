/*
 * Sorts a copy of the frame times once, then reads the extremes, percentiles and over-budget
 * counts from the sorted order; the frame rate needs only the sum.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {
// `sorted` is not empty; `fraction` is in (0, 1].
double NearestRank(const std::vector<double>& sorted, double fraction) {
    // The rank counts from 1: for 10 values and 0.9 it is 9, so index 8, the second largest. The
    // small subtraction stops a product rounded just above a whole number from being lifted to the
    // next rank.
    const double rank = std::ceil(fraction * double(sorted.size()) - 1e-9);
    const std::size_t index = std::size_t(std::clamp(rank, 1.0, double(sorted.size()))) - 1;
    return sorted[index];
}
}  // namespace

FrameDistribution Distribute(std::vector<double> ms) {
    FrameDistribution d;
    if (ms.empty()) return d;
    std::sort(ms.begin(), ms.end());
    d.count = ms.size();
    d.min = ms.front();
    d.max = ms.back();
    d.median = NearestRank(ms, 0.5);
    d.p90 = NearestRank(ms, 0.9);
    d.p99 = NearestRank(ms, 0.99);
    d.p999 = NearestRank(ms, 0.999);
    d.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    // Sorted: everything after the last value at or below a bound is over it.
    auto over = [&](double bound) {
        return std::size_t(ms.end() - std::upper_bound(ms.begin(), ms.end(), bound));
    };
    d.over16_7 = over(16.7);
    d.over33 = over(33.0);
    return d;
}

double FramesPerSecond(const std::vector<double>& intervalsMs) {
    const double total = std::accumulate(intervalsMs.begin(), intervalsMs.end(), 0.0);
    return total > 0 ? 1000.0 * double(intervalsMs.size()) / total : 0.0;
}

}  // namespace engine
