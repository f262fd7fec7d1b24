#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

AudioClip::AudioClip(Key, std::string name, std::vector<float> samples, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                int channels, int sampleRate) {
    if (!ValidLayout(name, samples.size(), channels, sampleRate)) return nullptr;
    // A NaN or an out-of-range sample would reach the mixer as a loud click; clamp them here once.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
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

}  // namespace engine
