#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool ValidLayout(const std::string& name, std::size_t count, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Debug::LogError("AudioClip '", name, "': ", channels,
                        " channels (only 1 or 2 are supported)");
        return false;
    }
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
        Debug::LogError("AudioClip '", name, "': sample rate ", sampleRate, " Hz is out of range");
        return false;
    }
    if (count % static_cast<std::size_t>(channels) != 0) {
        Debug::LogError("AudioClip '", name, "': ", count, " samples is not a whole number of ",
                        channels, "-channel frames");
        return false;
    }
    return true;
}

// A NaN or an out-of-range sample would reach the mixer as a loud click; clamp them once.
void Clamp(std::vector<float>& samples) {
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}

}  // namespace

struct AudioClip::Job {
    Maker maker;
    std::mutex mutex;
    std::condition_variable done;
    bool started = false;
    bool finished = false;
    std::future<void> worker;
};

AudioClip::AudioClip(Key, std::string name, std::vector<float> samples, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(Key, std::string name, int channels, int sampleRate, std::size_t frames,
                     Maker maker)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(frames),
      ready_(false),
      job_(std::make_unique<Job>()) {
    job_->maker = std::move(maker);
}

AudioClip::~AudioClip() {
    // The worker writes into this clip: let it finish first.
    if (job_ && job_->worker.valid()) job_->worker.wait();
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                int channels, int sampleRate) {
    if (!ValidLayout(name, samples.size(), channels, sampleRate)) return nullptr;
    Clamp(samples);
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(samples), channels,
                                       sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name,
                                                std::span<const std::int16_t> samples, int channels,
                                                int sampleRate) {
    if (!ValidLayout(name, samples.size(), channels, sampleRate)) return nullptr;
    std::vector<float> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.f; });
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(converted), channels,
                                       sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate,
                                               std::size_t frames, Maker make) {
    if (!ValidLayout(name, 0, channels, sampleRate)) return nullptr;
    if (!make) {
        Debug::LogError("AudioClip '", name, "': no maker for its samples");
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key{}, std::move(name), channels, sampleRate, frames,
                                       std::move(make));
}

void AudioClip::Prepare() const {
    if (ready() || !job_) return;
    {
        std::lock_guard lock(job_->mutex);
        if (job_->started) return;
        job_->started = true;
    }
    // Only the caller that started the job gets here, so `worker` has one writer.
    try {
        job_->worker = std::async(std::launch::async, [this] { make(); });
    } catch (const std::system_error&) {
        make();  // no thread to be had: make them here rather than never
    }
}

void AudioClip::make() const {
    std::vector<float> out;
    try {
        out = job_->maker();
    } catch (const std::exception& e) {
        Debug::LogError("AudioClip '", name_, "': its samples could not be made: ", e.what());
        out.clear();
    }
    const std::size_t expected = frames_ * static_cast<std::size_t>(channels_);
    if (out.size() != expected && !out.empty()) {
        Debug::LogError("AudioClip '", name_, "': made ", out.size(), " samples instead of ",
                        expected, "; it plays as nothing");
        out.clear();
    }
    Clamp(out);
    std::lock_guard lock(job_->mutex);
    samples_ = std::move(out);
    job_->maker = nullptr;  // what it captured (notes, settings) is no longer needed
    job_->finished = true;
    ready_.store(true, std::memory_order_release);
    job_->done.notify_all();
}

std::span<const float> AudioClip::data() const {
    if (!ready()) {
        Prepare();
        std::unique_lock lock(job_->mutex);
        job_->done.wait(lock, [this] { return job_->finished; });
    }
    return samples_;
}

}  // namespace engine
