// AudioClip — a piece of sound held in memory: PCM samples, a sample rate and a channel count.
//
//     auto clip = engine::AudioClip::FromFloat("coin", samples, 1, 44100);   // nullptr if invalid
//     source->clip = clip;   source->Play();
//
// Clips are immutable once made and shared by std::shared_ptr: any number of sources may play the
// same clip at once, and a clip lives as long as the last source or cache that holds it. Samples
// are kept as interleaved 32-bit floats in [-1, 1] (16-bit input is converted on creation), so
// every back end reads one format. A clip never touches an audio device: back ends upload it on
// first play. Mono and stereo clips are supported; anything else is refused with a logged error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
    struct Key {};  // keeps construction inside the factories

  public:
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 192000;

    // Interleaved float samples. Returns nullptr (and logs why) when channels is not 1 or 2, the
    // sample rate is out of range, or the sample count is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                int channels, int sampleRate);
    // Interleaved signed 16-bit samples, converted to float (full scale 32768).
    static std::shared_ptr<AudioClip> FromInt16(std::string name,
                                                std::span<const std::int16_t> samples, int channels,
                                                int sampleRate);

    AudioClip(Key, std::string name, std::vector<float> samples, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    // Sample frames per channel.
    std::size_t samples() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Duration in seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate_); }
    std::span<const float> data() const { return samples_; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace engine
