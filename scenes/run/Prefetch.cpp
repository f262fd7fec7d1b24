#include "scenes/run/Prefetch.h"

#include "engine/core/HeapPrefault.h"
#include "scenes/media/Pictures.h"
#include "scenes/run/Markings.h"
#include "scenes/run/Surfaces.h"

namespace scenes::run {

std::vector<std::function<void()>> RunContentJobs() {
    // The surfaces are made together on the first ask; each picture on its own.
    std::vector<std::function<void()>> jobs{[] { (void)SurfaceTexture(Surface::Asphalt); },
                                            [] { (void)PaintTexture(Paint::Dash); }};
    for (int p = 0; p < media::kPicCount; ++p)
        jobs.emplace_back([p] { (void)media::Picture(static_cast<media::Pic>(p)); });
    return jobs;
}

std::function<void()> RunMemoryJob() {
    return engine::HeapPrefault::Background(kRunSceneHeapBytes);
}

}  // namespace scenes::run
