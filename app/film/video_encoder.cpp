/*
 * Turns raw pictures and mono samples into one MP4. A picture is scaled to YUV and goes straight
 * to the H.264 encoder; sound is doubled to stereo, split into planes and queued until a whole AAC
 * frame is there. Both paths end in Streams::encode, which shares one packet and one muxer.
 * Timestamps are plain counts of pictures and samples, each in its encoder's time base. The
 * constructor writes the header, so encoding can follow at once, and finish comes once, after the
 * last picture and sound.
 */
#include "app/film/video_encoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <filesystem>
#include <vector>

namespace app {
namespace {

// The H.264 encoder Debian's libavcodec is built with; others (hardware ones) need devices.
constexpr const char* kH264 = "libx264";

std::string described(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Only negative codes are failures. FFmpeg also returns counts, such as the samples swr_convert
// made, and those pass.
void check(int code, const std::string& what) {
    if (code < 0) throw VideoError(what + ": " + described(code));
}

// Opens the encoder and gives the file a stream that carries what it makes.
AVStream* openStream(AVFormatContext* file, AVCodecContext* codec, const AVCodec* kind,
                     const std::string& what) {
    // MP4 keeps the codec's headers once, in the file's own header, instead of repeating them in
    // the packets. The encoder has to know this before it opens.
    if (file->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(codec, kind, nullptr), what);
    AVStream* stream = avformat_new_stream(file, nullptr);
    if (!stream) throw VideoError(what);
    // Copied after opening, because the encoder fills in its headers and final parameters only
    // then.
    check(avcodec_parameters_from_context(stream->codecpar, codec), what);
    // Just a wish: writing the file header may choose another time base for the stream, which is
    // why encode rescales every packet.
    stream->time_base = codec->time_base;
    return stream;
}

} // namespace

// Owns the FFmpeg objects. The VideoEncoder constructor fills it step by step, and if a step
// throws, this destructor still runs; the null defaults let it free a half-filled set, since
// FFmpeg's free functions accept null.
struct VideoEncoder::Streams {
    Settings settings;
    AVFormatContext* file = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVAudioFifo* fifo = nullptr;
    std::int64_t picturesSent = 0;
    std::int64_t samplesSent = 0;
    bool opened = false; // the file exists on disk
    bool finished = false;

    ~Streams() {
        if (file && file->pb) avio_closep(&file->pb);
        // Only a file this object opened is removed, so a failure before that leaves whatever was
        // at the path alone. The file is closed first, and the error code overload keeps the
        // destructor from throwing.
        if (opened && !finished) {
            std::error_code ignored;
            std::filesystem::remove(settings.path, ignored);
        }
        av_audio_fifo_free(fifo);
        swr_free(&resampler);
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&sound);
        av_frame_free(&picture);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_free_context(file);
    }

    // Sends a frame (null: the end) and writes every packet the encoder has ready.
    void encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        // The loop below empties the encoder after each send, so the next send is not refused for
        // want of room.
        check(avcodec_send_frame(codec, frame), "cannot encode the film");
        while (true) {
            const int got = avcodec_receive_packet(codec, packet);
            // EAGAIN is the normal end of a round: the encoder wants more input, having perhaps
            // held frames back to look ahead. EOF ends the round that a null frame began.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            check(got, "cannot encode the film");
            // At 30 fps picture 3 has timestamp 3 in units of 1/30 s; in a stream counting 1/15360
            // s that becomes 1536.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the next
            // round can reuse it.
            check(av_interleaved_write_frame(file, packet), "cannot write " + settings.path);
        }
    }

    // Encodes whole frames of sound from the queue; at the end also the shorter rest.
    void drainSound(bool all) {
        // AAC takes frames of a fixed size, and only the last may be shorter. With a size of 1024
        // and 2500 samples queued, two frames go out and 452 samples wait for more sound, or go as
        // a short frame when `all` is set.
        const int size = audio->frame_size;
        while (av_audio_fifo_size(fifo) >= size || (all && av_audio_fifo_size(fifo) > 0)) {
            const int n = std::min(size, av_audio_fifo_size(fifo));
            // The encoder may still hold the buffer of the previous frame; this swaps in a fresh
            // one then, so that the read below does not overwrite it.
            check(av_frame_make_writable(sound), "cannot encode the sound");
            sound->nb_samples = n;
            if (av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->data), n) != n)
                throw VideoError("cannot encode the sound");
            // The time base is one sample, so a frame's timestamp is the number of samples sent
            // before it.
            sound->pts = samplesSent;
            samplesSent += n;
            encode(audio, audioStream, sound);
        }
    }
};

VideoEncoder::VideoEncoder(const Settings& settings) : s_(std::make_unique<Streams>()) {
    Streams& s = *s_;
    s.settings = settings;
    // The encoders' own reports would drown the progress bar; errors come back as codes.
    av_log_set_level(AV_LOG_ERROR);
    check(avformat_alloc_output_context2(&s.file, nullptr, "mp4", settings.path.c_str()),
          "cannot make an MP4 file");

    const AVCodec* h264 = avcodec_find_encoder_by_name(kH264);
    if (!h264)
        throw VideoError(std::string("this FFmpeg has no H.264 encoder named ") + kH264 +
                         " (Debian's libavcodec comes with it; scripts/setup installs it)");
    s.video = avcodec_alloc_context3(h264);
    s.video->width = settings.width;
    s.video->height = settings.height;
    // One tick is one picture, so the picture's number serves as its timestamp.
    s.video->time_base = {1, settings.fps};
    s.video->framerate = {settings.fps, 1};
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame at least every two seconds, 60 pictures at 30 fps, which bounds how far a player
    // must decode after a seek.
    s.video->gop_size = settings.fps * 2;
    // A fixed number of threads: the encoder's output depends on it, and a film is to come
    // out the same on every machine.
    s.video->thread_count = 4;
    // These tags tell the player how to turn YUV back into RGB. They must agree with the
    // conversion set up for the scaler below, or the colours come out shifted.
    s.video->color_range = AVCOL_RANGE_MPEG;
    s.video->colorspace = AVCOL_SPC_BT709;
    s.video->color_primaries = AVCOL_PRI_BT709;
    s.video->color_trc = AVCOL_TRC_BT709;
    // The encoder reads its private options when it opens, so they are set before openStream. With
    // crf the quality is held steady and the bit rate varies.
    av_opt_set(s.video->priv_data, "preset", "fast", 0);
    av_opt_set(s.video->priv_data, "crf", "20", 0);
    s.videoStream = openStream(s.file, s.video, h264, "cannot start the H.264 encoder");

    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) throw VideoError("this FFmpeg has no AAC encoder");
    s.audio = avcodec_alloc_context3(aac);
    s.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s.audio->sample_rate = settings.sampleRate;
    s.audio->bit_rate = 160000;
    s.audio->time_base = {1, settings.sampleRate};
    av_channel_layout_default(&s.audio->ch_layout, 2);
    s.audioStream = openStream(s.file, s.audio, aac, "cannot start the AAC encoder");

    s.picture = av_frame_alloc();
    s.picture->format = s.video->pix_fmt;
    s.picture->width = settings.width;
    s.picture->height = settings.height;
    check(av_frame_get_buffer(s.picture, 0), "out of memory for the film");
    s.sound = av_frame_alloc();
    s.sound->format = s.audio->sample_fmt;
    s.sound->sample_rate = settings.sampleRate;
    // Known only once openStream has opened the encoder.
    s.sound->nb_samples = s.audio->frame_size;
    check(av_channel_layout_copy(&s.sound->ch_layout, &s.audio->ch_layout),
          "out of memory for the film");
    check(av_frame_get_buffer(s.sound, 0), "out of memory for the film");
    s.packet = av_packet_alloc();

    // SDL's ARGB words lie in memory as B, G, R, A on this little-endian machine.
    s.scaler = sws_getContext(settings.width, settings.height, AV_PIX_FMT_BGRA, settings.width,
                              settings.height, AV_PIX_FMT_YUV420P,
                              SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
                              nullptr);
    if (!s.scaler) throw VideoError("cannot convert the pictures for H.264");
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // RGB comes in at full range (1) and YUV leaves at limited range (0), both by BT.709. The last
    // three are brightness 0 and contrast and saturation of 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(s.scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    // Both sides play the one mix; the encoder takes its channels in planes.
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    // The rates are equal, so only the layout changes, from interleaved to planar, and as many
    // samples come out as go in.
    check(swr_alloc_set_opts2(&s.resampler, &stereo, AV_SAMPLE_FMT_FLTP, settings.sampleRate,
                              &stereo, AV_SAMPLE_FMT_FLT, settings.sampleRate, 0, nullptr),
          "cannot convert the sound for AAC");
    check(swr_init(s.resampler), "cannot convert the sound for AAC");
    // Four frames is only the starting size; the queue grows when more is written.
    s.fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, s.audio->frame_size * 4);
    if (!s.fifo) throw VideoError("out of memory for the film");

    // Opening truncates an existing file, so it waits until the encoders and converters are ready.
    check(avio_open(&s.file->pb, settings.path.c_str(), AVIO_FLAG_WRITE),
          "cannot write " + settings.path);
    s.opened = true;
    AVDictionary* options = nullptr;
    // The index goes first, so that a player can start before the whole file has arrived.
    av_dict_set(&options, "movflags", "+faststart", 0);
    // The result is kept and checked only after the options are freed, since check may throw.
    const int written = avformat_write_header(s.file, &options);
    av_dict_free(&options);
    check(written, "cannot write " + settings.path);
}

// Defined here because the unique_ptr needs the complete Streams to delete it.
VideoEncoder::~VideoEncoder() = default;

int VideoEncoder::pictures() const {
    return static_cast<int>(s_->picturesSent);
}

void VideoEncoder::addPicture(const void* pixels, int pitch) {
    Streams& s = *s_;
    // As with the sound, the encoder may still be holding the last picture's buffer.
    check(av_frame_make_writable(s.picture), "cannot encode the film");
    const auto* rows = static_cast<const std::uint8_t*>(pixels);
    sws_scale(s.scaler, &rows, &pitch, 0, s.settings.height, s.picture->data, s.picture->linesize);
    s.picture->pts = s.picturesSent++;
    s.encode(s.video, s.videoStream, s.picture);
}

void VideoEncoder::addSound(const float* samples, std::size_t count) {
    Streams& s = *s_;
    if (count == 0) return;
    std::vector<float> both(2 * count);
    for (std::size_t i = 0; i < count; ++i)
        both[2 * i] = both[2 * i + 1] = samples[i];
    std::vector<float> left(count), right(count);
    std::uint8_t* planes[2] = {reinterpret_cast<std::uint8_t*>(left.data()),
                               reinterpret_cast<std::uint8_t*>(right.data())};
    const auto* packed = reinterpret_cast<const std::uint8_t*>(both.data());
    const int n = static_cast<int>(count);
    const int converted = swr_convert(s.resampler, planes, n, &packed, n);
    check(converted, "cannot convert the sound for AAC");
    if (av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(planes), converted) != converted)
        throw VideoError("out of memory for the film");
    s.drainSound(false);
}

void VideoEncoder::finish() {
    Streams& s = *s_;
    // The rest of the queue goes first, because an encoder takes no more frames after the null
    // one. Both encoders must be empty before the trailer, which completes the index of their
    // packets.
    s.drainSound(true);
    s.encode(s.audio, s.audioStream, nullptr);
    s.encode(s.video, s.videoStream, nullptr);
    check(av_write_trailer(s.file), "cannot write " + s.settings.path);
    s.finished = true;
    // Closing also clears pb, so the destructor does not close it again.
    check(avio_closep(&s.file->pb), "cannot write " + s.settings.path);
}

} // namespace app
