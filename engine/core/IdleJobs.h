// IdleJobs — one-time work done ahead of need, one job per frame while a page waits for the player.
//
//     auto* jobs = GameObject::Create("Prefetch")->AddComponent<engine::IdleJobs>();
//     jobs->jobs = {[] { MakeGroundTextures(); }, [] { PaintIcons(); }};   // set by the scene
//
// A scene whose next scene makes costly content on first use (textures painted from code, say)
// hands that making in here, split into jobs small enough to fit beside a frame: each Update runs
// the next job, so the content is made while the page is idle instead of inside the frame that
// changes scenes. A job must be safe to run again later (the content's own first use stays the
// fallback when the player leaves before all jobs ran).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class IdleJobs : public Behaviour {
  public:
    std::vector<std::function<void()>> jobs;
    // Frames to let pass before the first job (the page's entry).
    int delayFrames = 30;

    // How many jobs have run.
    std::size_t done() const { return next_; }

    void Update() override;

  private:
    std::size_t next_ = 0;
    int waited_ = 0;
};

}  // namespace engine
