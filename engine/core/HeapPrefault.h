// HeapPrefault — the memory a coming scene will take, touched while a page waits for the player.
//
//     auto* jobs = GameObject::Create("Prefetch")->AddComponent<engine::IdleJobs>();
//     jobs->jobs = engine::HeapPrefault::Jobs(32 << 20, 16);   // 32 MB in 16 frames' slices
//     engine::BackgroundJobs start({engine::HeapPrefault::Background(32 << 20)});  // at a start
//
// A scene that builds tens of thousands of objects and vertex arrays grows the heap, and the
// system hands out each new page at its first touch. On a virtual machine with other work on it
// that was half of the run scene's load in a window (some 5000 pages). The first job tells the
// allocator to keep that much freed memory instead of giving it back; the jobs take `bytes` from
// the heap in blocks small enough to come from the allocator's own heap (not from mappings of
// their own), write every page, and the last one frees them all (so do the jobs when they are
// dropped before it ran): the scene then builds in pages that are already there. Run them on the
// thread that loads scenes (IdleJobs does): each thread allocates from a heap of its own. Where the
// allocator is not glibc's the jobs do nothing.
//
// Background() is for a start, where no page waits: it grows the calling thread's heap by `bytes`
// at once and hands them back to it (address space only: no page is given before its first touch),
// and returns a job, for any thread, that has the system populate those pages without writing a
// byte (Linux's MADV_POPULATE_WRITE). The faults are then taken beside the caller's own set-up,
// and the caller's next allocations, carved from those pages meanwhile or after, find them there.
// Where the system or the allocator cannot, the job does nothing. Start the job after anything
// that may fork the process (a window system's start may: see Prefetch.h in the run's scenes): a
// fork leaves every page written before it to be copied again at its next write.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class HeapPrefault {
  public:
    static std::vector<std::function<void()>> Jobs(std::size_t bytes, int slices);
    static std::function<void()> Background(std::size_t bytes);
};

}  // namespace engine
