/*
 * Keeps one decoded picture in hand and shows it once a clock of unscaled frame time reaches its
 * time. Play resets the state, opens the file and decodes the first picture; Update starts the
 * sound, moves the clock and lets Advance put due pictures into the texture. Ends other than
 * disabling go through Finish, which records the reason that LateUpdate acts on.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoFile.h"

namespace engine {

namespace {

std::shared_ptr<Texture> BlankPicture() {
    auto t = std::make_shared<Texture>(16, 9, Color::Black());
    t->mipmaps = false;
    t->wrapMode = TextureWrapMode::Clamp;
    return t;
}

}  // namespace

VideoPlayer::VideoPlayer() : texture_(BlankPicture()) {}
VideoPlayer::~VideoPlayer() = default;

// Adds a source only when a video turns out to have sound. OnDisable and Finish look one up
// themselves, so stopping a silent video creates none.
AudioSource& VideoPlayer::audio() {
    auto* source = gameObject().GetComponent<AudioSource>();
    if (!source) {
        source = gameObject().AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    return *source;
}

void VideoPlayer::OnEnable() {
    Play();
}

// Leaves end_ as it is; without a file Update does nothing until OnEnable starts the video over.
void VideoPlayer::OnDisable() {
    if (auto* source = gameObject().GetComponent<AudioSource>()) source->Stop();
    file_.reset();
}

void VideoPlayer::Play() {
    file_.reset();
    // Reset before the early returns below, so a failed restart does not report the last run's
    // time and counts.
    end_ = End::None;
    haveNext_ = started_ = false;
    clock_ = nextAt_ = lastAt_ = length_ = 0;
    shown_ = dropped_ = 0;
    if (Engine::current().config().headless && !playWhenHeadless) return Finish(End::Headless);
    std::string error;
    file_ = VideoFile::Open(url, error);
    if (!file_) {
        Debug::LogWarning("Video '", url, "' cannot play (", error, "); going on without it");
        return Finish(End::Failed);
    }
    length_ = file_->duration();
    haveNext_ = file_->NextFrame(next_, nextAt_);
    if (!haveNext_) {
        Debug::LogWarning("Video '", url, "' cannot play (", file_->error(),
                          "); going on without it");
        return Finish(End::Failed);
    }
    if (texture_->width() != file_->width() || texture_->height() != file_->height())
        texture_->Reinitialize(file_->width(), file_->height(), Color::Black());
}

void VideoPlayer::Skip() {
    if (end_ == End::None) Finish(End::Skipped);
}

void VideoPlayer::Finish(End reason) {
    end_ = reason;
    if (auto* source = gameObject().GetComponent<AudioSource>()) source->Stop();
    // file_ is null from here on, so Advance calls Finish as its very last step.
    file_.reset();
}

void VideoPlayer::Update() {
    if (end_ != End::None || !file_) return;
    if (skipOnInput && Input::anyKeyDown()) return Skip();
    if (!started_) {
        // The clock starts at the first frame drawn, not while the file was opening.
        started_ = true;
        if (auto clip = file_->sound()) {
            AudioSource& source = audio();
            source.clip = std::move(clip);
            source.loop = false;
            source.volume = volume;
            source.Play();
        }
    } else {
        clock_ += Time::unscaledDeltaTime();
    }
    Advance();
}

void VideoPlayer::Advance() {
    // How long the last picture stays up; a file that gives no frame rate counts as 30 pictures a
    // second.
    const double step = file_->frameRate() > 0 ? 1.0 / file_->frameRate() : 1.0 / 30;
    bool picked = false;
    // After a 0.11 s hitch at 30 pictures a second, those at 0.033, 0.067 and 0.1 are due: two
    // count as dropped, one as shown.
    while (haveNext_ && nextAt_ <= clock_) {
        // Of several pictures due in one frame only the last is shown.
        if (picked) ++dropped_;
        picked = true;
        std::swap(texture_->mutablePixels(), next_);  // the old buffer takes the next picture
        texture_->MarkChanged();
        lastAt_ = nextAt_;
        haveNext_ = file_->NextFrame(next_, nextAt_);
        if (!haveNext_ && !file_->error().empty())
            Debug::LogWarning("Video '", url, "' stopped early (", file_->error(), ")");
    }
    if (picked) ++shown_;
    // Waits for the later of the two ends: with the last picture at 1.97 s and a length of 2.5 s,
    // playback finishes at 2.5 s.
    if (!haveNext_ && clock_ >= std::max(length_, lastAt_ + step)) Finish(End::Finished);
}

void VideoPlayer::LateUpdate() {
    if (end_ != End::None && hideWhenDone && gameObject().activeSelf())
        gameObject().SetActive(false);
}

}  // namespace engine
