/*
 * Encodes painted pictures and PCM sound into an MPEG program stream in memory, through FFmpeg.
 * The writer's constructor opens the tracks and then writes the header, which needs them. Each
 * picture is painted, encoded and followed by the sound up to its end, so that the two tracks
 * advance together. Finish drains both encoders before it writes the trailer and gives the bytes
 * away, so it can be called only once.
 */
#include "authoring/movie_writer.h"

#include "platform/media/ffmpeg.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace velto::authoring {
namespace {

using platform::ffmpeg::Owned;

constexpr int QUANTISER = 3;
constexpr int SOUND_BIT_RATE = 128000;
constexpr int IO_BUFFER_SIZE = 4096;

void Require(bool succeeded, const char* step)
{
    if (!succeeded)
        throw std::runtime_error(std::string("Writing a movie: cannot ") + step);
}

// An encoder and the one frame that is refilled for all its input. The stream belongs to the
// format context and is not freed here.
struct Track {
    AVStream* stream = nullptr;
    Owned<AVCodecContext> codec;
    Owned<AVFrame> frame{av_frame_alloc()};
};

class MovieWriter {
public:
    MovieWriter(Size size, const Pcm& sound) : size_(size), sound_(sound)
    {
        av_log_set_level(AV_LOG_FATAL);
        AVFormatContext* format = nullptr;
        Require(avformat_alloc_output_context2(&format, nullptr, "mpeg", nullptr) >= 0, "make the container");
        format_.reset(format);
        // Output goes through Append into bytes_, whose address is kept here, so the writer must
        // not move. Without a seek callback the muxer can only write forward.
        io_.reset(avio_alloc_context(static_cast<uint8_t*>(av_malloc(IO_BUFFER_SIZE)), IO_BUFFER_SIZE, 1,
                                     &bytes_, nullptr, Append, nullptr));
        format->pb = io_.get();
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        AddPictureTrack();
        if (!sound.samples.empty())
            AddSoundTrack();
        Require(avformat_write_header(format, nullptr) >= 0, "write the header");
    }

    void WritePicture(int number, const uint32_t* pixels)
    {
        AVFrame* frame = pictures_.frame.get();
        // The encoder may still refer to the last picture's buffer; the frame then gets a new one
        // instead of overwriting it.
        Require(av_frame_make_writable(frame) == 0, "fill a picture");
        const std::array<const uint8_t*, 4> planes{reinterpret_cast<const uint8_t*>(pixels)};
        const std::array<int, 4> strides{4 * size_.width};
        sws_scale(scaler_.get(), planes.data(), strides.data(), 0, size_.height, frame->data,
                  frame->linesize);
        // Counted in the codec's time base of 1/25 second, so picture 50 is shown at 2 seconds.
        frame->pts = number;
        frame->quality = pictures_.codec->global_quality;
        Encode(pictures_, frame);
    }

    void WriteSoundUpTo(size_t endFrame)
    {
        AVFrame* frame = sounds_.frame.get();
        // Writes whole encoder frames, so the sound may run ahead of the pictures. At 44100 Hz the
        // first picture ends at 1764, and MP2's frames of 1152 bring the sound to 2304. Without
        // sound the loop does not run.
        for (; soundWritten_ < std::min(endFrame, sound_.Frames()); soundWritten_ += frame->nb_samples) {
            Require(av_frame_make_writable(frame) == 0, "fill a sound frame");
            const std::span out(reinterpret_cast<int16_t*>(frame->data[0]),
                                size_t(frame->nb_samples) * sound_.channels);
            const auto rest = std::span(sound_.samples).subspan(soundWritten_ * sound_.channels);
            // The last frame is filled up with silence when the samples run out.
            std::fill(std::copy_n(rest.begin(), std::min(rest.size(), out.size()), out.begin()), out.end(),
                      0);
            frame->pts = static_cast<int64_t>(soundWritten_);
            Encode(sounds_, frame);
        }
    }

    std::vector<uint8_t> Finish()
    {
        WriteSoundUpTo(sound_.Frames());
        // A null frame makes the encoder release the packets it has held back.
        Encode(pictures_, nullptr);
        if (sounds_.codec)
            Encode(sounds_, nullptr);
        Require(av_write_trailer(format_.get()) == 0, "finish the file");
        // The trailer has flushed the IO buffer, so all output has arrived here by now.
        return std::move(bytes_);
    }

private:
    static int Append(void* opaque, uint8_t* data, int size)
    {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(opaque);
        bytes.insert(bytes.end(), data, data + size);
        return size;
    }

    // Leaves the codec closed, so that the caller can set the format before OpenTrack. A missing
    // encoder leaves a null context and throws.
    static AVCodecContext& NewEncoder(Track& track, AVCodecID id)
    {
        const AVCodec* encoder = avcodec_find_encoder(id);
        track.codec.reset(encoder ? avcodec_alloc_context3(encoder) : nullptr);
        Require(track.codec && track.frame, "find an encoder");
        return *track.codec;
    }

    void OpenTrack(Track& track)
    {
        Require(avcodec_open2(track.codec.get(), nullptr, nullptr) == 0, "encode this format");
        track.stream = avformat_new_stream(format_.get(), nullptr);
        Require(track.stream &&
                    avcodec_parameters_from_context(track.stream->codecpar, track.codec.get()) >= 0,
                "add a track");
        // The frame size is known only after the codec is opened. It is 0 for video, where the
        // buffer is sized by width and height, so the caller must have set the frame's format by
        // now.
        track.frame->nb_samples = track.codec->frame_size;
        Require(av_frame_get_buffer(track.frame.get(), 0) == 0, "allocate a frame");
    }

    void AddPictureTrack()
    {
        AVCodecContext& codec = NewEncoder(pictures_, AV_CODEC_ID_MPEG1VIDEO);
        AVFrame& frame = *pictures_.frame;
        frame.width = codec.width = size_.width;
        frame.height = codec.height = size_.height;
        frame.format = codec.pix_fmt = AV_PIX_FMT_YUV420P;
        codec.time_base = {1, MOVIE_FRAMES_PER_SECOND};
        codec.flags |= AV_CODEC_FLAG_QSCALE;
        codec.global_quality = QUANTISER * FF_QP2LAMBDA;
        OpenTrack(pictures_);
        // 0RGB32 is a 32-bit word in native byte order whose top byte is ignored, which matches
        // the painter's 0xRRGGBB.
        scaler_.reset(sws_getContext(size_.width, size_.height, AV_PIX_FMT_0RGB32, size_.width, size_.height,
                                     codec.pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr));
        Require(scaler_ != nullptr, "convert the pictures");
    }

    void AddSoundTrack()
    {
        AVCodecContext& codec = NewEncoder(sounds_, AV_CODEC_ID_MP2);
        AVFrame& frame = *sounds_.frame;
        av_channel_layout_default(&codec.ch_layout, sound_.channels);
        av_channel_layout_default(&frame.ch_layout, sound_.channels);
        frame.sample_rate = codec.sample_rate = sound_.rate;
        // Interleaved 16-bit samples, the layout of Pcm, so they can be copied without conversion.
        frame.format = codec.sample_fmt = AV_SAMPLE_FMT_S16;
        codec.time_base = {1, sound_.rate};
        codec.bit_rate = SOUND_BIT_RATE;
        OpenTrack(sounds_);
    }

    /// No frame means the end of the track.
    void Encode(Track& track, const AVFrame* frame)
    {
        const Owned<AVPacket> packet(av_packet_alloc());
        Require(packet && avcodec_send_frame(track.codec.get(), frame) == 0, "encode a frame");
        // One frame may yield no packet or several. The loop ends when the encoder wants more
        // input or is drained.
        while (avcodec_receive_packet(track.codec.get(), packet.get()) == 0) {
            // The muxer counts in its own units: in 1/90000 second, one picture of 1/25 second
            // becomes 3600.
            av_packet_rescale_ts(packet.get(), track.codec->time_base, track.stream->time_base);
            packet->stream_index = track.stream->index;
            Require(av_interleaved_write_frame(format_.get(), packet.get()) == 0, "write a packet");
        }
    }

    Size size_;
    // Held by reference, so the sound must outlive the writer.
    const Pcm& sound_;
    size_t soundWritten_ = 0;
    std::vector<uint8_t> bytes_;
    // Declared before format_ so as to be destroyed after it, since the format context points to
    // it.
    Owned<AVIOContext> io_;
    Owned<AVFormatContext> format_;
    Track pictures_;
    Track sounds_;
    Owned<SwsContext> scaler_;
};

} // namespace

std::vector<uint8_t> WriteMovie(Size size, int frameCount, const FramePainter& paint, const Pcm& sound)
{
    MovieWriter writer(size, sound);
    // One spare row, since the scaler's vector code may read a little past the last one.
    std::vector<uint32_t> pixels(size_t(size.width) * (size.height + 1));
    for (int frame = 0; frame < frameCount; ++frame) {
        paint(frame, std::span(pixels).first(size_t(size.width) * size.height));
        writer.WritePicture(frame, pixels.data());
        writer.WriteSoundUpTo(size_t(frame + 1) * sound.rate / MOVIE_FRAMES_PER_SECOND);
    }
    return writer.Finish();
}

} // namespace velto::authoring
