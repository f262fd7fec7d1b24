#include "engine/core/BackgroundJobs.h"

#include <exception>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

BackgroundJobs::BackgroundJobs(std::vector<std::function<void()>> jobs) : jobs_(std::move(jobs)) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
        // No thread: each piece of content is made at its first use, as without this.
        Debug::LogWarning("Background jobs not started: ", e.what());
    }
}

BackgroundJobs::~BackgroundJobs() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
}

void BackgroundJobs::Wait() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundJobs::Run() {
    for (const auto& job : jobs_) {
        if (stop_.load()) return;
        try {
            job();
        } catch (const std::exception& e) {
            // The content's first use makes it again, or reports the same failure there.
            Debug::LogWarning("A background job failed: ", e.what());
        }
        done_.fetch_add(1);
    }
}

}  // namespace engine
