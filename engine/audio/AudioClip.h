// AudioClip — a piece of sound held in memory: PCM samples, a sample rate and a channel count.
//
//     auto clip = engine::AudioClip::FromFloat("coin", samples, 1, 44100);   // nullptr if invalid
//     source->clip = clip;   source->Play();
//
//     auto music = engine::AudioClip::Deferred("run music", 1, 44100, frames,
//                                               [notes] { return Synthesise(notes); });
//
// Clips are immutable once made and shared by std::shared_ptr: any number of sources may play the
// same clip at once, and a clip lives as long as the last source or cache that holds it. Samples
// are kept as interleaved 32-bit floats in [-1, 1] (16-bit input is converted on creation), so
// every back end reads one format. A clip never touches an audio device: back ends upload it on
// first play. Mono and stereo clips are supported; anything else is refused with a logged error.
//
// A deferred clip knows its layout and length at once but makes its samples only when first
// needed, on a worker thread of its own: a back end that plays sound calls Prepare() when asked to
// play it and starts the sound once ready() (the silent back end only needs the length, so the
// samples are never made at all). data() waits for the samples when they are still being made, so
// code that reads them directly always gets them. A maker that fails (returns the wrong number of
// samples, or throws) leaves the clip empty: it keeps its length, data() is empty and it plays as
// nothing, with the reason logged.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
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

    // Makes a deferred clip's interleaved samples; runs on a worker thread, so it must not touch
    // the engine (logging is fine).
    using Maker = std::function<std::vector<float>()>;

    // Interleaved float samples. Returns nullptr (and logs why) when channels is not 1 or 2, the
    // sample rate is out of range, or the sample count is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                int channels, int sampleRate);
    // Interleaved signed 16-bit samples, converted to float (full scale 32768).
    static std::shared_ptr<AudioClip> FromInt16(std::string name,
                                                std::span<const std::int16_t> samples, int channels,
                                                int sampleRate);
    // `frames` sample frames that `make` makes when first needed (channels × frames floats).
    // nullptr (logged) for a bad layout or no maker.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, int sampleRate,
                                               std::size_t frames, Maker make);

    AudioClip(Key, std::string name, std::vector<float> samples, int channels, int sampleRate);
    AudioClip(Key, std::string name, int channels, int sampleRate, std::size_t frames, Maker make);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    // Sample frames per channel (known before a deferred clip's samples are made).
    std::size_t samples() const { return frames_; }
    // Duration in seconds at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }

    // Whether the samples are made (or failed to be); never blocks.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Starts making a deferred clip's samples on a worker thread, unless already begun; never
    // blocks.
    void Prepare() const;
    // The samples; for a deferred clip still being made, waits for them. Empty when making failed.
    std::span<const float> data() const;

  private:
    struct Job;
    void make() const;

    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frames_;
    mutable std::vector<float> samples_;  // written once, by the maker, before ready_ is set
    mutable std::atomic<bool> ready_{true};
    std::unique_ptr<Job> job_;  // deferred clips only
};

}  // namespace engine
