// Prefetch — the run scene's one-time content as jobs, for a windowed start to make on a thread
// of its own while the window opens (engine::BackgroundJobs), and for a page before the run (the
// menu) to make while it waits for the player, should the start not have:
//
//     engine::BackgroundJobs prefetch(RunContentJobs());
//     GameObject::Create("RunPrefetch")->AddComponent<engine::IdleJobs>()->jobs = RunContentJobs();
//
// The content is what a run's first build would otherwise make in the frame that leaves the page:
// the ground surfaces, the lane markings and the interface pictures (each made once per process
// and shared; a job run after its content exists costs nothing).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace scenes::run {

std::vector<std::function<void()>> RunContentJobs();

// What the run's scene takes of the heap beyond a page's (some 20 MB, and its drawing's), touched
// ahead of its load so that the load does not wait for the system to hand out fresh pages: by a
// page before the run while it waits (engine::HeapPrefault::Jobs), and at a windowed start by
// RunMemoryJob().
constexpr std::size_t kRunSceneHeapBytes = 32 << 20;

// A windowed start's job for a thread of its own (engine::HeapPrefault::Background): the memory is
// taken from the calling thread's heap, so call this on the thread that loads scenes, and after the
// window has opened. Its video start connects to the desktop's session bus and, where none is
// running, libdbus forks the whole process to look for one: every page written before that fork is
// copied again at its next write, so pages populated before it would fault in the load anyway.
std::function<void()> RunMemoryJob();

}  // namespace scenes::run
