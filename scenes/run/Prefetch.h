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

#include <functional>
#include <vector>

namespace scenes::run {

std::vector<std::function<void()>> RunContentJobs();

}  // namespace scenes::run
