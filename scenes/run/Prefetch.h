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

// What the run's scene and its first frame take of the heap beyond a page's (some 20 MB for the
// scene, as much again for its drawing's buffers), touched ahead of the load so that neither
// waits for the system to hand out fresh pages: by a page before the run while it waits
// (engine::HeapPrefault::Jobs), and at a windowed start by RunMemoryJob().
constexpr std::size_t kRunSceneHeapBytes = std::size_t(64) << 20;

// A windowed start's job (engine::HeapPrefault::Background), for a thread of its own beside the
// RunContentJobs() thread (the first frame needs their content; this can wait): the memory is
// taken from the calling thread's heap, so call this on the thread that loads scenes.
std::function<void()> RunMemoryJob();

}  // namespace scenes::run
