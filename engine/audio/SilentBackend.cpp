/*
 * Keeps voices as plain clock arithmetic: each stores a position and the clock reading at which it
 * held, and every query works out the present from those two. Changes to a voice first fold the
 * elapsed time into that pair. Ended voices stay in the map, treated as absent, until Stop or
 * Collect erases them.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

SilentBackend::SilentBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

VoiceId SilentBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // Nothing to play gives the "no voice" id, and no id is used up.
    if (!clip || clip->samples() == 0) return 0;
    const VoiceId id = nextId_++;
    voices_[id] = Voice{std::move(clip), params, clock_(), 0.0, false};
    return id;
}

double SilentBackend::rawPosition(const Voice& v) const {
    if (v.paused) return v.anchorPosition;
    // An anchor at 2 s, 3 clock seconds ago, at pitch 1.5 gives 2 + 3 × 1.5 = 6.5 s.
    return v.anchorPosition + (clock_() - v.anchorClock) * v.params.pitch;
}

// A looping voice does not end by itself, however far its unwrapped position has run.
bool SilentBackend::ended(const Voice& v) const {
    return !v.params.loop && rawPosition(v) >= v.clip->length();
}

// Must run before the pitch, loop or pause flag changes, because the time since the last anchor
// passed under the old values.
void SilentBackend::reanchor(Voice& v) {
    double pos = rawPosition(v);
    const double length = v.clip->length();
    // A looping voice keeps only its place within the current pass, so that turning the loop off
    // lets it finish that pass instead of ending at once.
    if (v.params.loop && length > 0) pos = std::fmod(pos, length);
    v.anchorPosition = pos;
    v.anchorClock = clock_();
}

void SilentBackend::Set(VoiceId id, const VoiceParams& params) {
    auto it = voices_.find(id);
    // An ended voice is left alone; otherwise turning its loop on would bring it back to life.
    if (it == voices_.end() || ended(it->second)) return;
    if (it->second.params == params) return;
    reanchor(it->second);
    it->second.params = params;
}

void SilentBackend::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || ended(it->second) || it->second.paused == paused) return;
    reanchor(it->second);
    it->second.paused = paused;
}

void SilentBackend::Seek(VoiceId id, float seconds) {
    auto it = voices_.find(id);
    if (it == voices_.end() || ended(it->second)) return;
    const double length = it->second.clip->length();
    // Seeking a voice that does not loop to the clip's full length ends it at once.
    it->second.anchorPosition = std::clamp<double>(seconds, 0.0, length);
    it->second.anchorClock = clock_();
}

void SilentBackend::Stop(VoiceId id) {
    voices_.erase(id);
}

bool SilentBackend::Active(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && !ended(it->second);
}

std::optional<VoiceState> SilentBackend::Inspect(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end() || ended(it->second)) return std::nullopt;
    const Voice& v = it->second;
    double pos = rawPosition(v);
    const double length = v.clip->length();
    if (v.params.loop && length > 0) pos = std::fmod(pos, length);
    return VoiceState{v.clip, v.params, static_cast<float>(pos), v.paused};
}

std::size_t SilentBackend::activeVoiceCount() const {
    std::size_t n = 0;
    // Ended voices may still be in the map before the next Collect, so the map's size would count
    // too many.
    for (const auto& [id, v] : voices_) n += ended(v) ? 0 : 1;
    return n;
}

void SilentBackend::Collect() {
    std::erase_if(voices_, [this](const auto& e) { return ended(e.second); });
}

}  // namespace engine
