// VideoPlayer — plays a video file into a texture, with its sound through an audio source.
//
//     auto* player = obj->AddComponent<engine::VideoPlayer>();
//     player->url = "media/SplashVideo.mp4";
//     rawImage->texture = player->texture();   // show it (engine::Letterbox keeps its shape)
//
// The player starts whenever it becomes enabled on an active object and plays once on real
// (unscaled) time, so a paused game does not hold it. When the video ends, is skipped or cannot
// play, the player stops its sound and, with `hideWhenDone`, deactivates its object at the end of
// that frame's updates, after the interface has seen the frame's press: the press that skips a
// video is spent on the video. With `skipOnInput`, any key, pointer press (click or tap) or pad
// button skips (pad buttons arrive as keys). A missing or damaged file, or one with no picture,
// logs a warning and ends at once; so does a headless engine unless `playWhenHeadless`.
//
// The texture is one object for the player's life (hand it to an image once): made black and
// 16:9 with the component, it takes each file's size when the file opens. Of several pictures due
// in one frame only the last is shown; the others count as dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource;
class Texture;
class VideoFile;

class VideoPlayer : public Behaviour {
  public:
    enum class End { None, Finished, Skipped, Failed, Headless };

    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;
    bool skipOnInput = true;
    bool hideWhenDone = true;
    bool playWhenHeadless = false;
    float volume = 1.f;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    bool isPlaying() const { return file_ != nullptr && end_ == End::None; }
    End endReason() const { return end_; }
    // Seconds played, pictures shown and dropped since the last start.
    double time() const { return clock_; }
    int framesShown() const { return shown_; }
    int framesDropped() const { return dropped_; }

    // Starts (again) from the beginning; OnEnable calls it.
    void Play();
    // Ends playback as a skip would.
    void Skip();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void Finish(End reason);
    void Advance();
    AudioSource& audio();

    std::shared_ptr<Texture> texture_;
    std::unique_ptr<VideoFile> file_;
    std::vector<std::uint8_t> next_;  // the decoded picture waiting for its time
    double nextAt_ = 0, lastAt_ = 0, length_ = 0;
    bool haveNext_ = false, started_ = false;
    double clock_ = 0;
    int shown_ = 0, dropped_ = 0;
    End end_ = End::None;
};

}  // namespace engine
