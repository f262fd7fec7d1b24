// CacheWriterLift — the GL driver's shader-cache writers at the caller's priority for a while
// (private to the render module).
//
//     CacheWriterLift lift;   // every "disk$N" thread of this process now runs as the caller does
//     ...                     // (destroyed: each one is put back as it was)
//
// Mesa writes what it compiled to its shader cache from queue threads named "disk$0", "disk$1" ...
// that it runs at the lowest priority (nice 19, batch). On a busy machine such a thread gets almost
// no time, so an entry a warm-up worker compiled lands long after the window's context looked for
// it, and the window compiles it again. The state warm-up lifts them while it runs. Raising a
// thread's priority needs the right to (root, or a nice limit that allows it); without it nothing
// changes. Linux only; elsewhere it does nothing.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

class CacheWriterLift {
  public:
    CacheWriterLift();
    ~CacheWriterLift();
    CacheWriterLift(const CacheWriterLift&) = delete;
    CacheWriterLift& operator=(const CacheWriterLift&) = delete;

    // How many threads were lifted.
    int lifted() const { return static_cast<int>(saved_.size()); }
    // Whether a thread of this name is one of the driver's cache writers.
    static bool IsCacheWriter(std::string_view threadName);

  private:
    struct Saved {
        int tid = 0, policy = 0, nice = 0;
    };
    std::vector<Saved> saved_;
};

}  // namespace engine
