// HeapPrefault — the memory a coming scene will take, touched while a page waits for the player.
//
//     auto* jobs = GameObject::Create("Prefetch")->AddComponent<engine::IdleJobs>();
//     jobs->jobs = engine::HeapPrefault::Jobs(32 << 20, 16);   // 32 MB in 16 frames' slices
//     engine::BackgroundJobs memory({engine::HeapPrefault::Background(64 << 20)});  // at a start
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
// Background() is for a start, where no page waits: it takes `bytes` from the calling thread's
// heap at once (address space only: no page is given before its first touch) and returns a job,
// for a thread of its own, that writes a byte of every page and frees the blocks, back to the
// caller's heap: the faults are taken beside the caller's own set-up, and its next allocations
// find the pages there. Meanwhile the caller allocates elsewhere as usual. Where the allocator is
// not glibc's the job does nothing. A fork of the process after the job (a window system's start
// may fork: SessionBusLookup.h in the render module) would have every page written copied again
// at its next write.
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
