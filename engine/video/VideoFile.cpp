/*
 * Decodes the pictures of a video one at a time and its sound all at once, through FFmpeg. Open
 * reads the stream information, opens the picture decoder, checks the size and decodes the sound
 * through a separate handle. After that NextFrame asks the decoder for a picture, calls Feed
 * whenever the decoder wants more input, and converts what comes out to RGBA. Impl carries the
 * decoding state between calls, and reading only moves forward.
 */
#include "engine/video/VideoFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/video/detail/Ffmpeg.h"

namespace engine {

using namespace video_detail;

namespace {

constexpr int kSoundRate = 44100;
constexpr int kMaxDamagedInARow = 64;  // past this the file is taken for unreadable

// Opens the decoder of the file's best stream of a kind; -1 when there is none or it cannot open.
int OpenStream(AVFormatContext* fmt, AVMediaType kind, CodecPtr& codec) {
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(fmt, kind, -1, -1, &decoder, 0);
    if (index < 0 || !decoder) return -1;
    // The context stays local until the decoder is open, so codec is untouched on failure and a
    // half-made context is freed.
    CodecPtr ctx(avcodec_alloc_context3(decoder));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), fmt->streams[index]->codecpar) < 0 ||
        avcodec_open2(ctx.get(), decoder, nullptr) < 0)
        return -1;
    codec = std::move(ctx);
    return index;
}

InputPtr OpenInput(const std::string& path, std::string& error) {
    AVFormatContext* raw = nullptr;
    if (const int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); rc < 0) {
        error = "cannot open '" + path + "': " + ErrorText(rc);
        return nullptr;
    }
    // Ownership starts here; from now on an early return closes the file.
    InputPtr fmt(raw);
    if (const int rc = avformat_find_stream_info(fmt.get(), nullptr); rc < 0) {
        error = "cannot read the streams of '" + path + "': " + ErrorText(rc);
        return nullptr;
    }
    return fmt;
}

// The whole sound track as one stereo clip, read through a second handle on the file so that the
// picture reader never has to hold sound packets back.
std::shared_ptr<AudioClip> DecodeSound(const std::string& path) {
    // Sound is optional: a failure here gives a null clip and its message is dropped, so the video
    // still opens, without sound.
    std::string ignored;
    InputPtr fmt = OpenInput(path, ignored);
    if (!fmt) return nullptr;
    CodecPtr codec;
    const int stream = OpenStream(fmt.get(), AVMEDIA_TYPE_AUDIO, codec);
    if (stream < 0) return nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* rawSwr = nullptr;
    // Whatever the track's layout, format and rate, the output is interleaved stereo floats at
    // kSoundRate.
    if (swr_alloc_set_opts2(&rawSwr, &stereo, AV_SAMPLE_FMT_FLT, kSoundRate, &codec->ch_layout,
                            codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0)
        return nullptr;
    ResamplePtr swr(rawSwr);
    if (swr_init(swr.get()) < 0) return nullptr;

    std::vector<float> out;
    // Counts floats, not stereo samples: 120 s * 44100 * 2 channels = 10,584,000.
    const std::size_t cap = static_cast<std::size_t>(VideoFile::kMaxSoundSeconds * kSoundRate) * 2;
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    auto convert = [&](const std::uint8_t** in, int inSamples) {
        // This is an upper bound for the output. The buffer grows by that much, the resampler
        // writes into the new tail, and the resize below cuts it back to what was really written.
        // One stereo sample takes two floats.
        const int room = swr_get_out_samples(swr.get(), inSamples);
        if (room <= 0) return;
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(room) * 2);
        std::uint8_t* dst = reinterpret_cast<std::uint8_t*>(out.data() + at);
        const int got = swr_convert(swr.get(), &dst, room, in, inSamples);
        out.resize(at + static_cast<std::size_t>(std::max(got, 0)) * 2);
    };
    // Takes out every frame that is ready, since one packet may yield several frames or none.
    auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
        }
    };
    // The limit is checked between packets, so the last one may overshoot it; the excess is cut
    // off after the loop.
    while (out.size() < cap && av_read_frame(fmt.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(codec.get(), packet.get()) >= 0)
            drain();
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that the input has ended, so it releases the frames it still
    // holds. They must pass through the resampler before the resampler itself is emptied.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    convert(nullptr, 0);  // what the resampler still holds
    if (out.size() > cap) out.resize(cap);
    if (out.empty()) return nullptr;
    return AudioClip::FromFloat(path, std::move(out), 2, kSoundRate);
}

}  // namespace

// The decoding state behind the public class. The packet and the frame are allocated once and
// reused, so each use must end with an unref.
struct VideoFile::Impl {
    InputPtr fmt;
    CodecPtr codec;
    ScalePtr scale;
    PacketPtr packet{av_packet_alloc()};
    FramePtr frame{av_frame_alloc()};
    int stream = -1;
    // timeBase is the length of one timestamp unit in seconds; startTime is the stream's first
    // timestamp, already in seconds.
    double timeBase = 0, startTime = 0;
    std::shared_ptr<AudioClip> sound;
    std::string error;
    // Two flags, because the end of the file comes before the end of the pictures: the decoder may
    // still hold some once the input has run out.
    bool inputDone = false, decoderDone = false;
    // damaged only grows, while damagedInARow falls back to 0 with each picture delivered, so
    // scattered damage does not end the video.
    int frames = 0, damaged = 0, damagedInARow = 0;

    // Feeds the decoder one packet of the picture stream; false when the input is exhausted.
    bool Feed() {
        // Packets of other streams are read and dropped until one belongs to the picture stream.
        while (!inputDone) {
            const int rc = av_read_frame(fmt.get(), packet.get());
            if (rc < 0) {
                inputDone = true;
                avcodec_send_packet(codec.get(), nullptr);  // flush what the decoder holds
                // True although no packet was read: the flush may release more pictures, so the
                // caller must ask the decoder again.
                return true;
            }
            const bool ours = packet->stream_index == stream;
            const int sent = ours ? avcodec_send_packet(codec.get(), packet.get()) : 0;
            // Released before the result is examined, so that every path below leaves the packet
            // empty for the next read.
            av_packet_unref(packet.get());
            if (!ours) continue;
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                ++damaged;
                // With a limit of 64, the 65th failure without a picture in between gives up.
                // Setting both flags keeps later calls from trying again.
                if (++damagedInARow > kMaxDamagedInARow) {
                    error = "too many damaged packets in a row";
                    inputDone = decoderDone = true;
                    return false;
                }
                continue;
            }
            return true;
        }
        return false;
    }

    void Convert(std::vector<std::uint8_t>& rgba) {
        const int w = codec->width, h = codec->height;
        rgba.resize(static_cast<std::size_t>(w) * h * 4);
        // The call may reuse the old context or free it and return a new one, so the pointer is
        // released to it first; otherwise the old context could be freed twice. Source and target
        // sizes are equal, so only the pixel format changes.
        scale.reset(sws_getCachedContext(scale.release(), w, h,
                                         static_cast<AVPixelFormat>(frame->format), w, h,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale) return;
        // Writing from the last row upwards with a negative stride turns the picture bottom-up.
        std::uint8_t* dst[1] = {rgba.data() + static_cast<std::size_t>(h - 1) * w * 4};
        const int stride[1] = {-w * 4};
        sws_scale(scale.get(), frame->data, frame->linesize, 0, h, dst, stride);
    }
};

VideoFile::VideoFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoFile::~VideoFile() = default;

// On failure the reason is in error and the result is null. A missing or unreadable sound track is
// not a failure.
std::unique_ptr<VideoFile> VideoFile::Open(const std::string& path, std::string& error) {
    // This setting is global to FFmpeg in the process, not bound to this file.
    av_log_set_level(AV_LOG_QUIET);  // failures come back as our own messages
    auto impl = std::make_unique<Impl>();
    impl->fmt = OpenInput(path, error);
    if (!impl->fmt) return nullptr;
    impl->stream = OpenStream(impl->fmt.get(), AVMEDIA_TYPE_VIDEO, impl->codec);
    if (impl->stream < 0) {
        error = "'" + path + "' has no picture stream that can be decoded";
        return nullptr;
    }
    const int w = impl->codec->width, h = impl->codec->height;
    // Checked before any picture buffer is sized from these numbers.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "'" + path + "' has an unusable picture size";
        return nullptr;
    }
    const AVStream* s = impl->fmt->streams[impl->stream];
    impl->timeBase = av_q2d(s->time_base);
    // With a time base of 1/90000, a start_time of 180000 is 2 s; NextFrame subtracts it so that
    // times count from the first timestamp.
    impl->startTime = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time * impl->timeBase;
    impl->sound = DecodeSound(path);
    return std::unique_ptr<VideoFile>(new VideoFile(std::move(impl)));
}

int VideoFile::width() const {
    return impl_->codec->width;
}
int VideoFile::height() const {
    return impl_->codec->height;
}

double VideoFile::frameRate() const {
    const AVRational r = impl_->fmt->streams[impl_->stream]->avg_frame_rate;
    // A zero denominator would mean a division by zero, so it reads as unknown.
    return r.den > 0 ? av_q2d(r) : 0;
}

double VideoFile::duration() const {
    const AVStream* s = impl_->fmt->streams[impl_->stream];
    // The stream's own duration comes first, in its time base; the container's is the fallback and
    // is counted in AV_TIME_BASE units.
    if (s->duration != AV_NOPTS_VALUE) return s->duration * impl_->timeBase;
    if (impl_->fmt->duration != AV_NOPTS_VALUE)
        return static_cast<double>(impl_->fmt->duration) / AV_TIME_BASE;
    return 0;
}

std::shared_ptr<AudioClip> VideoFile::sound() const {
    return impl_->sound;
}
const std::string& VideoFile::error() const {
    return impl_->error;
}
int VideoFile::framesRead() const {
    return impl_->frames;
}
int VideoFile::damagedPackets() const {
    return impl_->damaged;
}

bool VideoFile::NextFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
    Impl& d = *impl_;
    // The decoder is asked before it is fed, because one packet may have left several pictures
    // waiting. Once decoderDone is set, each later call returns false at once.
    while (!d.decoderDone) {
        const int rc = avcodec_receive_frame(d.codec.get(), d.frame.get());
        if (rc == 0) {
            const std::int64_t pts = d.frame->best_effort_timestamp;
            // Without a timestamp the time follows from the count: picture 50 at 25 frames per
            // second is at 2 s. The lower bound of 1 avoids dividing by an unknown rate of 0.
            seconds = pts == AV_NOPTS_VALUE ? d.frames / std::max(frameRate(), 1.0)
                                            : pts * d.timeBase - d.startTime;
            d.Convert(rgba);
            av_frame_unref(d.frame.get());
            ++d.frames;
            d.damagedInARow = 0;
            return true;
        }
        if (rc == AVERROR_EOF) {
            // The decoder has been flushed and emptied, which is the clean end.
            d.decoderDone = true;
        } else if (rc == AVERROR(EAGAIN)) {
            // Feed returns false once the input has ended or the damage limit is passed; otherwise
            // the loop asks the decoder again.
            if (!d.Feed()) d.decoderDone = true;
        } else {
            // A picture that fails to decode is skipped like a damaged packet.
            ++d.damaged;
            if (++d.damagedInARow > kMaxDamagedInARow) {
                d.error = "the picture stream cannot be decoded: " + ErrorText(rc);
                d.decoderDone = true;
            }
        }
    }
    // An earlier, more exact message is kept. After at least one picture, a normal end leaves
    // error empty.
    if (d.frames == 0 && d.error.empty()) d.error = "the file holds no readable picture";
    return false;
}

}  // namespace engine
