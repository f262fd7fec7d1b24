/*
 * Plays each voice on an OpenAL source, with one buffer of samples per clip shared by the voices
 * that play it. Start begins a voice at once or, when the clip's samples are not ready, leaves it
 * waiting for Collect to begin it. Ended voices are found by asking OpenAL for the state of their
 * source; the source then returns to a pool, and a buffer goes once its clip is freed.
 * OpenDefaultOpenALDevice opens the device and context and hands both to the back end, which
 * closes them.
 */
#include "engine/audio/detail/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// OpenAL Soft mixes 256 sources by default; leave one for anything else sharing the device.
constexpr std::size_t kMaxSources = 255;

// Owns the device and the context. OpenAL calls act on the current context, so the public methods
// that touch sources or buffers go through makeCurrent first; the private helpers (begin,
// bufferFor, takeSource, apply, state, release, startReady, releaseEnded) count on their caller
// having done so.
class OpenALBackend final : public AudioBackend {
  public:
    OpenALBackend(ALCdevice* device, ALCcontext* context);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    std::string name() const override;
    bool silent() const override { return false; }
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Set(VoiceId id, const VoiceParams& params) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Seek(VoiceId id, float seconds) override;
    void Stop(VoiceId id) override;
    bool Active(VoiceId id) const override;
    std::optional<VoiceState> Inspect(VoiceId id) const override;
    std::size_t activeVoiceCount() const override;
    void SetListenerGain(float gain) override;
    float listenerGain() const override { return listenerGain_; }
    void Collect() override;

  private:
    // A voice whose clip is still being made has no source yet (`waiting`): it keeps its settings
    // and starts at the first Collect after the clip is ready.
    struct Voice {
        // Stays 0 until begin succeeds, and is not to be used while `waiting` is set.
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it sounds
        VoiceParams params;
        bool waiting = false;
        bool paused = false;  // while waiting
        float offset = 0;     // while waiting: where to start, in seconds
    };
    // One buffer per clip. The weak pointer tells a live clip from a freed one that left its
    // address to a new clip.
    struct Upload {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    void makeCurrent() const;
    ALint state(ALuint source) const;
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip);
    ALuint takeSource();
    void apply(ALuint source, const VoiceParams& params) const;
    // Gives a voice its source and buffer and plays it; false when it cannot sound.
    bool begin(Voice& voice);
    void startReady();
    void releaseEnded();
    void release(Voice& voice);
    const Voice* find(VoiceId id) const;

    ALCdevice* device_;
    ALCcontext* context_;
    // Both formats stay 0 without the float extension, which sends bufferFor down its 16-bit path.
    ALenum monoFloat_ = 0;
    ALenum stereoFloat_ = 0;
    std::map<VoiceId, Voice> voices_;
    // Keyed by address for lookup only; the key is never dereferenced, since its clip may be gone.
    std::unordered_map<const AudioClip*, Upload> uploads_;
    // Stopped sources with no buffer attached, ready for reuse; they are deleted only in the
    // destructor.
    std::vector<ALuint> freeSources_;
    // Counts the sources generated so far, busy and pooled alike, so it never goes down.
    std::size_t sourceCount_ = 0;
    VoiceId nextId_ = 1;
    float listenerGain_ = 1;
    // Set by the first dropped sound and cleared by the next voice that begins, so a busy spell
    // logs one warning.
    bool exhaustedLogged_ = false;
};

OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    makeCurrent();
    if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
        monoFloat_ = alGetEnumValue("AL_FORMAT_MONO_FLOAT32");
        stereoFloat_ = alGetEnumValue("AL_FORMAT_STEREO_FLOAT32");
    }
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, listenerGain_);
}

OpenALBackend::~OpenALBackend() {
    makeCurrent();
    // The order matters: releasing the voices puts their sources in the pool and detaches the
    // buffers, the pool is deleted, and then the buffers can go, since OpenAL refuses to delete a
    // buffer that a source still uses.
    for (auto& [id, voice] : voices_) release(voice);
    voices_.clear();
    if (!freeSources_.empty())
        alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    for (auto& [key, upload] : uploads_) alDeleteBuffers(1, &upload.buffer);
    // The context stops being current before it is destroyed, and the device closes last because
    // the context belongs to it. Another back end in the process gets its own context back through
    // makeCurrent.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::string OpenALBackend::name() const {
    const ALCchar* spec = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return std::string("OpenAL Soft: ") + (spec ? spec : "default device");
}

// Only one OpenAL context is current per process; a second engine (tests) may have switched it.
void OpenALBackend::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

ALint OpenALBackend::state(ALuint source) const {
    // A failed query leaves this value as it is, so the source counts as ended.
    ALint s = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &s);
    return s;
}

// Returns the clip's buffer, uploading the samples on first use, or 0 when the upload fails. A
// failure is not remembered, so the next voice of that clip tries again.
ALuint OpenALBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = uploads_.find(clip.get());
    if (it != uploads_.end()) {
        // A match on address is not enough: a freed clip's weak pointer locks to null, which
        // differs from the new clip now living there.
        if (it->second.clip.lock() == clip) return it->second.buffer;
        alDeleteBuffers(1, &it->second.buffer);  // a freed clip's upload; nothing plays it
        uploads_.erase(it);
    }
    // Clears any older error, so that the check after the upload reports this upload alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto data = clip->data();
    const bool stereo = clip->channels() == 2;
    if (monoFloat_ != 0) {
        alBufferData(buffer, stereo ? stereoFloat_ : monoFloat_, data.data(),
                     static_cast<ALsizei>(data.size_bytes()), clip->frequency());
    } else {
        // Converts float samples to 16-bit ones: 0.5 × 32767 = 16383.5 is stored as 16383, the
        // fraction cut off.
        std::vector<ALshort> pcm(data.size());
        std::transform(data.begin(), data.end(), pcm.begin(),
                       [](float s) { return static_cast<ALshort>(s * 32767.f); });
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->frequency());
    }
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        Debug::LogError("Audio: could not upload clip '", clip->name(), "' (OpenAL error ", err,
                        ")");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    uploads_[clip.get()] = Upload{clip, buffer};
    return buffer;
}

// Tries the pool, then the sources of ended voices, and generates a new one last. Returns 0 when
// the limit is reached or OpenAL gives no more.
ALuint OpenALBackend::takeSource() {
    if (freeSources_.empty()) {
        releaseEnded();  // ended voices give their sources back
    }
    if (!freeSources_.empty()) {
        const ALuint s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    if (sourceCount_ >= kMaxSources) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sourceCount_;
    // Game sounds are not positional: at the listener, no attenuation.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    // These settings are made once per source and survive reuse, since release only stops it and
    // clears the buffer; gain, pitch and looping are set again by apply for each voice.
    alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
    // The default maximum is 1, so without this a one-shot with a gain of 2 would sound no louder
    // than 1.
    alSourcef(s, AL_MAX_GAIN, kMaxVoiceGain);
    return s;
}

void OpenALBackend::apply(ALuint source, const VoiceParams& params) const {
    alSourcef(source, AL_GAIN, params.gain);
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

VoiceId OpenALBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // A clip without samples gets the "no voice" id instead of a voice that could never sound.
    if (!clip || clip->samples() == 0) return 0;
    Voice voice{0, std::move(clip), params};
    if (!voice.clip->ready()) {
        // The sound joins when its samples are made; the frame goes on meanwhile.
        voice.clip->Prepare();
        voice.waiting = true;
    } else {
        makeCurrent();
        if (!begin(voice)) return 0;
    }
    const VoiceId id = nextId_++;
    // A waiting voice gets its id before it is known whether it can sound. If begin fails later,
    // the voice vanishes and Active turns false, which callers see as an ordinary end.
    voices_[id] = std::move(voice);
    return id;
}

bool OpenALBackend::begin(Voice& voice) {
    if (voice.clip->data().empty()) return false;  // its maker failed (and said why)
    // The buffer comes before the source, so a failed upload takes nothing from the pool.
    const ALuint buffer = bufferFor(voice.clip);
    if (buffer == 0) return false;
    // This may release ended voices and sweep unused uploads, but the buffer just fetched survives
    // because voice.clip keeps its clip alive.
    const ALuint source = takeSource();
    if (source == 0) {
        if (!exhaustedLogged_)
            Debug::LogWarning("Audio: all ", kMaxSources, " voices busy; a sound was dropped");
        exhaustedLogged_ = true;
        return false;
    }
    exhaustedLogged_ = false;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Settings go in before playback starts, so the first samples already have the right gain and
    // pitch.
    apply(source, voice.params);
    if (voice.offset > 0) alSourcef(source, AL_SEC_OFFSET, voice.offset);
    if (voice.paused)
        alSourcePause(source);
    else
        alSourcePlay(source);
    voice.source = source;
    voice.waiting = false;
    return true;
}

const OpenALBackend::Voice* OpenALBackend::find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void OpenALBackend::Set(VoiceId id, const VoiceParams& params) {
    auto it = voices_.find(id);
    // AudioSource pushes its settings every frame, so unchanged ones return before any OpenAL
    // call.
    if (it == voices_.end() || it->second.params == params) return;
    it->second.params = params;
    // The stored settings are enough for a waiting voice; begin applies them once there is a
    // source.
    if (it->second.waiting) return;
    makeCurrent();
    apply(it->second.source, params);
}

void OpenALBackend::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    const Voice* v = &it->second;
    if (v->waiting) {
        it->second.paused = paused;
        return;
    }
    makeCurrent();
    const ALint s = state(v->source);
    // The state is checked because alSourcePlay on a playing or stopped source starts it again
    // from the beginning; an ended voice must stay ended.
    if (paused && s == AL_PLAYING) alSourcePause(v->source);
    if (!paused && s == AL_PAUSED) alSourcePlay(v->source);
}

void OpenALBackend::Seek(VoiceId id, float seconds) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // A request for 12 s in a clip of 8 s becomes 8 s.
    const float at = std::clamp(seconds, 0.f, it->second.clip->length());
    if (it->second.waiting) {
        it->second.offset = at;
        return;
    }
    makeCurrent();
    alSourcef(it->second.source, AL_SEC_OFFSET, at);
}

// Leaves the voice's map entry in place, so the caller must erase it or clear the map; releasing a
// voice twice would put its source in the pool twice.
void OpenALBackend::release(Voice& voice) {
    if (!voice.waiting) {
        alSourceStop(voice.source);
        // Detaching the buffer allows it to be deleted while the source waits in the pool.
        alSourcei(voice.source, AL_BUFFER, 0);
        freeSources_.push_back(voice.source);
    }
    voice.clip.reset();
}

void OpenALBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    makeCurrent();
    release(it->second);
    voices_.erase(it);
}

bool OpenALBackend::Active(VoiceId id) const {
    const Voice* v = find(id);
    if (!v) return false;
    if (v->waiting) return true;  // about to sound
    makeCurrent();
    const ALint s = state(v->source);
    // Paused counts as active, so a paused voice keeps its source and its place.
    return s == AL_PLAYING || s == AL_PAUSED;
}

std::optional<VoiceState> OpenALBackend::Inspect(VoiceId id) const {
    if (!Active(id)) return std::nullopt;
    // Active returned true, so find cannot return null here, and for a voice with a source it has
    // also made the context current.
    const Voice& v = *find(id);
    if (v.waiting) return VoiceState{v.clip, v.params, v.offset, v.paused};
    ALfloat pos = 0;
    alGetSourcef(v.source, AL_SEC_OFFSET, &pos);
    return VoiceState{v.clip, v.params, pos, state(v.source) == AL_PAUSED};
}

std::size_t OpenALBackend::activeVoiceCount() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [this](const auto& e) { return Active(e.first); }));
}

void OpenALBackend::SetListenerGain(float gain) {
    makeCurrent();
    // Kept as a copy so that listenerGain can answer without asking OpenAL.
    listenerGain_ = gain;
    alListenerf(AL_GAIN, gain);
}

void OpenALBackend::Collect() {
    makeCurrent();
    // Waiting voices can go first without missing out on sources, since takeSource releases ended
    // voices itself when the pool is empty.
    startReady();
    releaseEnded();
}

void OpenALBackend::startReady() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // begin can erase other, ended voices through takeSource. The walk survives this because
        // erasing from a map leaves other iterators valid, this voice is still marked waiting and
        // so is skipped, and the step forward comes after the call.
        if (!v.waiting || !v.clip->ready() || begin(v)) {
            ++it;
            continue;
        }
        v.clip.reset();  // cannot sound: gone as if it had ended
        // A failed begin leaves the voice without a source, so there is nothing to hand back
        // through release.
        it = voices_.erase(it);
    }
}

void OpenALBackend::releaseEnded() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Waiting voices are passed over because they have no source to ask about.
        if (!it->second.waiting && state(it->second.source) == AL_STOPPED) {
            release(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Comes after the voices because releasing one may drop the last reference to its clip, whose
    // buffer can then go in the same pass.
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

// Holds the process's stderr on /dev/null while it lives. The sound libraries write their own
// error lines there when a machine has no sound device ("Unknown PCM default", "Could not open
// playback device"); the probe says what matters once, in the game's log, instead.
class QuietStderr {
  public:
    QuietStderr() {
        // Text buffered earlier is written out first, so it still reaches the real stderr.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the original could be saved, as there would be no way back
        // otherwise.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Flushes while /dev/null is still in place, so the libraries' buffered lines do not
        // appear after the switch back.
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

// Returns null when no device or context can be had, which AudioSystem answers with the silent
// device.
std::unique_ptr<AudioBackend> OpenDefaultOpenALDevice() {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        // The guard's block ends before the log calls below, so stderr is restored by then.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
        if (device) context = alcCreateContext(device, nullptr);
    }
    if (!device) {
        Debug::Log("Audio: no sound device; the game runs silent");
        return nullptr;
    }
    // The back end does not exist yet on this path, so the context and then the device are given
    // up by hand.
    if (!context || !alcMakeContextCurrent(context)) {
        Debug::Log("Audio: the sound device gave no context; the game runs silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace engine
