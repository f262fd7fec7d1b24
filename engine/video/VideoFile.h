// VideoFile — reads a video file (MP4 and whatever else FFmpeg opens) frame by frame.
//
//     std::string error;
//     auto file = engine::VideoFile::Open("SplashVideo.mp4", error);   // null + error on failure
//     std::vector<std::uint8_t> rgba;  double at = 0;
//     while (file->NextFrame(rgba, at)) { /* rgba: width x height, bottom row first */ }
//     std::shared_ptr<AudioClip> sound = file->sound();                // null when it has none
//
// Pictures come out as RGBA8 rows bottom first, the layout of engine::Texture, with their
// presentation time in seconds from the start of the file. The sound track (if any) is decoded
// whole when the file opens, into one stereo clip of at most kMaxSoundSeconds: a video here is a
// short splash or cut-scene, and a clip in memory plays through the ordinary audio sources.
// A damaged packet is skipped; a file that yields nothing readable ends early and says why in
// error(). Nothing here throws. FFmpeg stays inside the .cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class VideoFile {
  public:
    static constexpr double kMaxSoundSeconds = 120;
    static constexpr int kMaxSide = 4096;  // larger pictures are refused

    static std::unique_ptr<VideoFile> Open(const std::string& path, std::string& error);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    int width() const;
    int height() const;
    double frameRate() const;  // frames per second as the file states it (0 when unknown)
    double duration() const;   // seconds (0 when unknown)
    std::shared_ptr<AudioClip> sound() const;

    // The next picture and its time; false at the end of the file or when nothing more can be
    // decoded (then error() says why, empty at a clean end).
    bool NextFrame(std::vector<std::uint8_t>& rgba, double& seconds);
    const std::string& error() const;
    // Pictures delivered so far and packets skipped as damaged.
    int framesRead() const;
    int damagedPackets() const;

  private:
    struct Impl;
    explicit VideoFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
