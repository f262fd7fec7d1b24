// VideoWriter — encodes pictures (and an optional stereo sound track) into an MP4 file.
//
//     std::string error;
//     auto out = engine::VideoWriter::Create("SplashVideo.mp4",
//                                            {.width = 640, .height = 360, .fps = 30}, error);
//     out->AddFrame(rgba);            // width x height RGBA8, bottom row first (Texture layout)
//     out->AddSound(samples);         // interleaved stereo floats at settings.sampleRate
//     out->Finish(error);             // writes the index; the file is complete only after this
//
// Pictures are MPEG-4 video in YUV 4:2:0, the sound AAC: both encoders are built into every
// FFmpeg, so the file is made the same way on every machine. Used by the build's media tools; the
// game only reads videos. FFmpeg stays inside the .cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

struct VideoSettings {
    int width = 640;  // even numbers (4:2:0 halves both sides)
    int height = 360;
    int fps = 30;
    int bitRate = 2'000'000;  // bits per second of picture
    bool sound = false;       // whether AddSound will be called
    int sampleRate = 44100;
};

class VideoWriter {
  public:
    static std::unique_ptr<VideoWriter> Create(const std::string& path,
                                               const VideoSettings& settings, std::string& error);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // False (and error() set) when the picture has the wrong size or encoding failed.
    bool AddFrame(std::span<const std::uint8_t> rgba);
    bool AddSound(std::span<const float> interleavedStereo);
    bool Finish(std::string& error);
    const std::string& error() const;

  private:
    struct Impl;
    explicit VideoWriter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
