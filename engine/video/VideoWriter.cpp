/*
 * Turns RGBA pictures and optional stereo samples into an MP4 through FFmpeg. Create sets up the
 * container, a Track per stream, the file and its header, in that order. AddFrame converts a
 * picture and AddSound gathers samples until an encoder frame is full; both pass frames to Encode,
 * which drains the encoder into the muxer. Finish pads the leftover sound, flushes the encoders
 * and writes the trailer, after which further input is refused. The tracks share one packet, so
 * encoding is strictly one frame at a time.
 */
#include "engine/video/VideoWriter.h"

#include <algorithm>
#include <vector>

#include "engine/video/detail/Ffmpeg.h"

namespace engine {

using namespace video_detail;

namespace {

// Freeing the context does not close its file, so that comes first. pb is still null when creation
// failed before the file was opened, and formats flagged NOFILE do their own I/O.
struct OutputCloser {
    void operator()(AVFormatContext* c) const {
        if (c->pb && !(c->oformat->flags & AVFMT_NOFILE)) avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;

// One stream with its encoder and a single frame reused for all input. Without sound the sound
// track's codec stays null, which is what AddSound and Finish test.
struct Track {
    CodecPtr codec;
    // Owned by the output context, hence a bare pointer.
    AVStream* stream = nullptr;
    FramePtr frame{av_frame_alloc()};
    std::int64_t next = 0;  // pts of the next frame, in the codec's time base
};

}  // namespace

struct VideoWriter::Impl {
    VideoSettings settings;
    OutputPtr out;
    Track picture, sound;
    ScalePtr scale;
    PacketPtr packet{av_packet_alloc()};
    std::vector<float> pendingSound;  // interleaved stereo waiting for a whole encoder frame
    std::string error;
    bool finished = false;

    // Returns false so callers can report and leave in one statement; an rc of 0 means there is no
    // FFmpeg code to explain.
    bool Fail(std::string what, int rc = 0) {
        error = rc ? what + ": " + ErrorText(rc) : std::move(what);
        return false;
    }

    // Must run before the header is written, because the muxer needs the stream's parameters by
    // then.
    bool AddTrack(Track& t, AVCodecID id) {
        const AVCodec* encoder = avcodec_find_encoder(id);
        if (!encoder) return Fail(std::string("no encoder for ") + avcodec_get_name(id));
        t.stream = avformat_new_stream(out.get(), nullptr);
        t.codec.reset(avcodec_alloc_context3(encoder));
        if (!t.stream || !t.codec) return Fail("out of memory");
        AVCodecContext* c = t.codec.get();
        if (id == AV_CODEC_ID_AAC) {
            c->sample_fmt = AV_SAMPLE_FMT_FLTP;
            c->sample_rate = settings.sampleRate;
            c->bit_rate = 128'000;
            const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            av_channel_layout_copy(&c->ch_layout, &stereo);
            c->time_base = AVRational{1, settings.sampleRate};
        } else {
            c->width = settings.width;
            c->height = settings.height;
            c->pix_fmt = AV_PIX_FMT_YUV420P;
            // Timestamps count pictures: at 30 fps, pts 45 is 1.5 s. The sound track counts
            // samples in the same way.
            c->time_base = AVRational{1, settings.fps};
            c->framerate = AVRational{settings.fps, 1};
            c->bit_rate = settings.bitRate;
            c->gop_size = settings.fps;  // a key picture every second
            // Without B-frames, packets leave the encoder in display order.
            c->max_b_frames = 0;
        }
        // MP4 keeps the codec's setup data in the container instead of in the packets; the flag
        // has to be set before the encoder opens.
        if (out->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int rc = avcodec_open2(c, encoder, nullptr); rc < 0)
            return Fail("cannot open the encoder", rc);
        if (const int rc = avcodec_parameters_from_context(t.stream->codecpar, c); rc < 0)
            return Fail("cannot describe the stream", rc);
        // Only a wish: writing the header may choose another time base, so Encode rescales each
        // packet.
        t.stream->time_base = c->time_base;
        AVFrame* f = t.frame.get();
        if (id == AV_CODEC_ID_AAC) {
            f->format = c->sample_fmt;
            // The encoder sets frame_size when it opens, so the frame can only be sized after
            // that.
            f->nb_samples = c->frame_size;
            f->sample_rate = c->sample_rate;
            av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
        } else {
            f->format = c->pix_fmt;
            f->width = c->width;
            f->height = c->height;
        }
        if (const int rc = av_frame_get_buffer(f, 0); rc < 0)
            return Fail("cannot allocate a frame", rc);
        return true;
    }

    // Sends a frame (null flushes) and writes every packet the encoder gives back.
    bool Encode(Track& t, AVFrame* frame) {
        if (const int rc = avcodec_send_frame(t.codec.get(), frame); rc < 0)
            return Fail("encoding failed", rc);
        // EAGAIN means the encoder wants more input and EOF that a flush is complete. Draining to
        // one of them each time leaves the encoder ready for the next frame.
        for (;;) {
            const int rc = avcodec_receive_packet(t.codec.get(), packet.get());
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return Fail("encoding failed", rc);
            // A picture lasts one tick of 1/fps. Left at 0, the muxer's edit list would end at the
            // last picture's start and readers would discard that picture.
            if (packet->duration == 0 && t.codec->codec_type == AVMEDIA_TYPE_VIDEO)
                packet->duration = 1;
            // If the muxer chose 1/15360 for a 1/30 codec, pts 3 becomes 1536.
            av_packet_rescale_ts(packet.get(), t.codec->time_base, t.stream->time_base);
            packet->stream_index = t.stream->index;
            // The call takes over the packet's data and leaves it blank, so the same packet serves
            // the next turn.
            if (const int w = av_interleaved_write_frame(out.get(), packet.get()); w < 0)
                return Fail("cannot write the file", w);
        }
    }

    // Encodes whole frames from pendingSound, and with `all` also the rest. With a frame size of
    // 1024, 5000 floats give two frames of 2048 floats and leave 904; `all` then makes a third
    // frame of 452 sample pairs and 572 silent ones.
    bool EncodeSoundFrames(bool all) {
        const int size = sound.codec->frame_size;
        std::size_t at = 0;
        while (pendingSound.size() - at >= static_cast<std::size_t>(size) * 2 ||
               (all && pendingSound.size() > at)) {
            AVFrame* f = sound.frame.get();
            // The encoder may still hold the buffer of the frame sent before; this gives the frame
            // a fresh one if so.
            if (av_frame_make_writable(f) < 0) return Fail("cannot write a sound frame");
            // The encoder takes planar floats, one plane per channel, so the interleaved pairs are
            // split here.
            auto* left = reinterpret_cast<float*>(f->data[0]);
            auto* right = reinterpret_cast<float*>(f->data[1]);
            const std::size_t n = std::min<std::size_t>(size, (pendingSound.size() - at) / 2);
            for (int i = 0; i < size; ++i) {
                const bool have = static_cast<std::size_t>(i) < n;
                left[i] = have ? pendingSound[at + 2 * i] : 0.f;  // the last frame is padded
                right[i] = have ? pendingSound[at + 2 * i + 1] : 0.f;
            }
            at += n * 2;
            f->pts = sound.next;
            sound.next += size;
            if (!Encode(sound, f)) return false;
        }
        // Erased once after the loop, so the remaining samples are moved only once.
        pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<long>(at));
        return true;
    }
};

VideoWriter::VideoWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoWriter::~VideoWriter() = default;

std::unique_ptr<VideoWriter> VideoWriter::Create(const std::string& path,
                                                 const VideoSettings& settings,
                                                 std::string& error) {
    // Silences FFmpeg for the whole process; failures reach the caller as text instead.
    av_log_set_level(AV_LOG_QUIET);
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 ||
        settings.fps <= 0) {
        error = "the picture size must be even and positive, the frame rate positive";
        return nullptr;
    }
    auto d = std::make_unique<Impl>();
    d->settings = settings;
    AVFormatContext* raw = nullptr;
    if (const int rc = avformat_alloc_output_context2(&raw, nullptr, "mp4", path.c_str()); rc < 0) {
        error = "cannot make an MP4 file: " + ErrorText(rc);
        return nullptr;
    }
    // Owned from here on, so the early returns below free it.
    d->out.reset(raw);
    if (!d->AddTrack(d->picture, AV_CODEC_ID_MPEG4) ||
        (settings.sound && !d->AddTrack(d->sound, AV_CODEC_ID_AAC))) {
        error = d->error;
        return nullptr;
    }
    // Opened only after the encoders are ready, so an encoder failure neither creates nor
    // truncates a file.
    if (const int rc = avio_open(&d->out->pb, path.c_str(), AVIO_FLAG_WRITE); rc < 0) {
        error = "cannot write '" + path + "': " + ErrorText(rc);
        return nullptr;
    }
    if (const int rc = avformat_write_header(d->out.get(), nullptr); rc < 0) {
        error = "cannot write the header: " + ErrorText(rc);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(d)));
}

bool VideoWriter::AddFrame(std::span<const std::uint8_t> rgba) {
    Impl& d = *impl_;
    const int w = d.settings.width, h = d.settings.height;
    if (d.finished) return d.Fail("the file is already finished");
    if (rgba.size() != static_cast<std::size_t>(w) * h * 4)
        return d.Fail("a picture of the wrong size");
    // FFmpeg returns the same context or frees it and makes another, so ownership is released to
    // the call and the result taken back.
    d.scale.reset(sws_getCachedContext(d.scale.release(), w, h, AV_PIX_FMT_RGBA, w, h,
                                       AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    AVFrame* f = d.picture.frame.get();
    if (!d.scale || av_frame_make_writable(f) < 0) return d.Fail("cannot convert a picture");
    // Read from the last row upwards: the picture arrives bottom row first.
    const std::uint8_t* src[1] = {rgba.data() + static_cast<std::size_t>(h - 1) * w * 4};
    // At 640 x 360 reading starts at byte 359 * 2560 = 919040 and steps back 2560 bytes per row.
    const int stride[1] = {-w * 4};
    sws_scale(d.scale.get(), src, stride, 0, h, f->data, f->linesize);
    f->pts = d.picture.next++;
    return d.Encode(d.picture, f);
}

bool VideoWriter::AddSound(std::span<const float> interleavedStereo) {
    Impl& d = *impl_;
    if (!d.sound.codec) return d.Fail("the file was made without sound");
    if (d.finished) return d.Fail("the file is already finished");
    d.pendingSound.insert(d.pendingSound.end(), interleavedStereo.begin(), interleavedStereo.end());
    return d.EncodeSoundFrames(false);
}

bool VideoWriter::Finish(std::string& error) {
    Impl& d = *impl_;
    if (d.finished) return true;
    d.finished = true;
    // A null frame flushes an encoder. Leftover samples must go in before the sound flush, since
    // an encoder takes no frames after it.
    const bool ok = (!d.sound.codec || (d.EncodeSoundFrames(true) && d.Encode(d.sound, nullptr))) &&
                    d.Encode(d.picture, nullptr);
    // Written even after a failed flush, whose error is then the one reported. The file handle
    // itself closes when the writer is destroyed.
    const int rc = av_write_trailer(d.out.get());
    if (!ok || rc < 0) {
        error = ok ? "cannot finish the file: " + ErrorText(rc) : d.error;
        return false;
    }
    return true;
}

const std::string& VideoWriter::error() const {
    return impl_->error;
}

}  // namespace engine
