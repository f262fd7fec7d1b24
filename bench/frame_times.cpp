// frame_times — the distribution of a run's frame times, as `lanerush --frame-times FILE` wrote
// them (engine/core/FrameTimes.h).
//
//   build/bench/frame_times FILE [--skip N] [--worst N]
//
// Prints, for the work of a frame, its main-thread CPU time and the interval between presents:
// min, median, p90, p99, p99.9, max (milliseconds) and the frames over 16.7 ms and over 33 ms;
// then the frames per second shown and the worst frames with their numbers, to find them again.
// `--skip N` leaves out the first N frames (the start-up, measured by startup_bench). Exits 0
// when the run held 60 frames per second (59.5 or more over the whole stretch) with no frame's
// work or interval over 33 ms, 1 when it did not, 2 when the file cannot be read.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FrameStats.h"
#include "engine/core/FrameTimes.h"

namespace {

using engine::FrameTime;

struct Args {
    std::string file;
    std::size_t skip = 0;
    std::size_t worst = 10;
};

bool ParseCount(const char* text, std::size_t& out) {
    const char* end = text + std::char_traits<char>::length(text);
    const auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && end != text;
}

bool ParseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--skip" || arg == "--worst") && i + 1 < argc) {
            if (!ParseCount(argv[++i], arg == "--skip" ? a.skip : a.worst)) return false;
        } else if (a.file.empty() && arg.rfind("--", 0) != 0) {
            a.file = arg;
        } else {
            return false;
        }
    }
    return !a.file.empty();
}

void PrintRow(const char* name, const engine::FrameDistribution& d) {
    std::printf("%-12s %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %8zu %7zu\n", name, d.min, d.median,
                d.p90, d.p99, d.p999, d.max, d.over16_7, d.over33);
}

std::vector<double> Column(const std::vector<FrameTime>& frames, double FrameTime::*member) {
    std::vector<double> out;
    out.reserve(frames.size());
    for (const FrameTime& f : frames) out.push_back(f.*member);
    return out;
}

void PrintWorst(const std::vector<FrameTime>& frames, std::size_t first, std::size_t n) {
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    n = std::min(n, order.size());
    const auto worse = [&](std::size_t a, std::size_t b) {
        return std::max(frames[a].workMs, frames[a].intervalMs) >
               std::max(frames[b].workMs, frames[b].intervalMs);
    };
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(n), order.end(), worse);
    if (n > 0) std::printf("worst frames (frame number counted from 1, all frames):\n");
    for (std::size_t k = 0; k < n; ++k) {
        const FrameTime& f = frames[order[k]];
        std::printf("  frame %7zu  work %7.2f  cpu %7.2f  interval %7.2f\n", first + order[k] + 1,
                    f.workMs, f.cpuMs, f.intervalMs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::fprintf(stderr, "usage: frame_times FILE [--skip N] [--worst N]\n");
        return 2;
    }
    std::ifstream in(args.file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<FrameTime> frames;
    std::string error;
    if (!in || !engine::ReadFrameTimes(text.str(), frames, error)) {
        std::fprintf(stderr, "frame_times: %s: %s\n", args.file.c_str(),
                     error.empty() ? "cannot be read" : error.c_str());
        return 2;
    }
    const std::size_t skip = std::min(args.skip, frames.size());
    frames.erase(frames.begin(), frames.begin() + std::ptrdiff_t(skip));

    const auto intervals = Column(frames, &FrameTime::intervalMs);
    const auto work = engine::Distribute(Column(frames, &FrameTime::workMs));
    const auto shown = engine::Distribute(intervals);
    const double fps = engine::FramesPerSecond(intervals);
    const double seconds = shown.mean * double(shown.count) / 1000.0;
    std::printf("%zu frames (the first %zu left out), %.1f s, %.2f frames per second\n",
                frames.size(), skip, seconds, fps);
    std::printf("%-12s %7s %7s %7s %7s %7s %7s %8s %7s\n", "ms", "min", "median", "p90", "p99",
                "p99.9", "max", ">16.7ms", ">33ms");
    PrintRow("work", work);
    PrintRow("cpu", engine::Distribute(Column(frames, &FrameTime::cpuMs)));
    PrintRow("interval", shown);
    PrintWorst(frames, skip, args.worst);
    const bool held = fps >= 59.5 && work.over33 == 0 && shown.over33 == 0;
    std::printf("%s\n", held ? "held 60 frames per second, no frame over 33 ms"
                             : "did not hold 60 frames per second without a frame over 33 ms");
    return held ? 0 : 1;
}
