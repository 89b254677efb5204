/*
 * Demuxes and decodes a movie with FFmpeg, reading it from an already open FILE. Opening sets up
 * the container first, then a decoder for each track it can decode. From then on Read does the
 * work: it asks a track's decoder for a frame, feeds it from that track's queue, and has
 * QueuePacket refill the queues from the file when its own is empty. Packets arrive interleaved,
 * so reading one track fills the queue of the other. A track without a codec counts as ended.
 */
#include "platform/media/movie_reader.h"

#include <sys/stat.h>

namespace velto::platform {
namespace {

constexpr int IO_BUFFER_SIZE = 32768;
// This limits the area, not a side: 8192 × 2048 is just as acceptable as 4096 × 4096.
constexpr int64_t MAX_PIXELS = int64_t{4096} * 4096;

/// How far one track is read ahead in search of the other.
constexpr size_t MAX_QUEUED_BYTES = size_t{8} << 20;

/// None of these refers to other files or to addresses.
constexpr const char* CONTAINERS = "mpeg,mpegvideo,avi";

int ReadFile(void* file, uint8_t* buffer, int size)
{
    const size_t count = std::fread(buffer, 1, size, static_cast<std::FILE*>(file));
    // FFmpeg expects AVERROR_EOF, not 0, at the end. A read error looks the same, so a broken file
    // just ends early.
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
}

int64_t SeekFile(void* opaque, int64_t offset, int whence)
{
    auto* file = static_cast<std::FILE*>(opaque);
    // FFmpeg asks for the size through the same callback. fstat answers without moving the read
    // position.
    if (whence == AVSEEK_SIZE) {
        struct stat status {};
        return fstat(fileno(file), &status) == 0 ? status.st_size : -1;
    }
    // fseeko gives 0 on success, but FFmpeg wants the new position.
    return fseeko(file, offset, whence) == 0 ? ftello(file) : -1;
}

int RefuseToOpen(AVFormatContext* /*format*/, AVIOContext** /*io*/, const char* /*address*/, int /*flags*/,
                 AVDictionary** /*options*/)
{
    return AVERROR(EPERM);
}

size_t MemoryOf(const AVPacket& packet)
{
    // Counting the struct too lets a flood of tiny packets reach the queue limit.
    return sizeof packet + packet.size;
}

} // namespace

bool MovieReader::Open(std::FILE* file)
{
    av_log_set_level(AV_LOG_QUIET);
    if (!OpenContainer(file))
        return false;
    // A track that is missing or cannot be decoded is no failure here; its Read answers End.
    OpenTrack(tracks_[PICTURE], AVMEDIA_TYPE_VIDEO);
    OpenTrack(tracks_[SOUND], AVMEDIA_TYPE_AUDIO);
    return true;
}

bool MovieReader::OpenContainer(std::FILE* file)
{
    auto* buffer = static_cast<uint8_t*>(av_malloc(IO_BUFFER_SIZE));
    io_.reset(buffer ? avio_alloc_context(buffer, IO_BUFFER_SIZE, 0, file, ReadFile, nullptr, SeekFile)
                     : nullptr);
    AVFormatContext* format = io_ ? avformat_alloc_context() : nullptr;
    if (!format)
        return false;
    // With pb set beforehand, FFmpeg reads through the callbacks and leaves closing the stream to
    // its owner.
    format->pb = io_.get();
    format->io_open = RefuseToOpen;
    // The context frees these strings itself, so they must be av_malloc copies.
    format->format_whitelist = av_strdup(CONTAINERS);
    format->protocol_whitelist = av_strdup("none");
    if (avformat_open_input(&format, "", nullptr, nullptr) < 0)
        return false;
    // On failure avformat_open_input has already freed the context, so ownership passes only now.
    format_.reset(format);
    return avformat_find_stream_info(format, nullptr) >= 0;
}

void MovieReader::OpenTrack(Track& track, AVMediaType type)
{
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(format_.get(), type, -1, -1, &decoder, 0);
    if (index < 0)
        return;
    // Kept even if the codec fails to open or is dropped at the end, since PictureDuration still
    // needs it.
    track.stream = format_->streams[index];
    ffmpeg::Owned<AVCodecContext> codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), track.stream->codecpar) < 0)
        return;
    codec->max_pixels = MAX_PIXELS;
    codec->pkt_timebase = track.stream->time_base;
    if (avcodec_open2(codec.get(), decoder, nullptr) == 0)
        track.codec = std::move(codec);
}

void MovieReader::QueuePacket()
{
    ffmpeg::Owned<AVPacket> packet(av_packet_alloc());
    fileEnded_ = !packet || av_read_frame(format_.get(), packet.get()) < 0;
    // A decoder can take an empty packet as the end of its stream.
    if (fileEnded_ || packet->size == 0)
        return;
    for (Track& track : tracks_) {
        // Packets for a track without a codec are dropped. Nobody would drain them, and past the
        // limit they would hold up the other track.
        if (track.codec && track.stream->index == packet->stream_index) {
            track.queuedBytes += MemoryOf(*packet);
            track.packets.push_back(std::move(packet));
            return;
        }
    }
}

MovieReader::Result MovieReader::Read(Kind kind, AVFrame& frame)
{
    Track& track = tracks_[kind];
    const Track& other = tracks_[kind == PICTURE ? SOUND : PICTURE];
    while (track.codec) {
        // Frames are taken out before the next packet goes in. A full decoder would refuse the
        // packet, which is removed from the queue either way.
        if (avcodec_receive_frame(track.codec.get(), &frame) == 0)
            return Result::Frame;
        if (!track.packets.empty()) {
            // A damaged packet is passed over.
            avcodec_send_packet(track.codec.get(), track.packets.front().get());
            track.queuedBytes -= MemoryOf(*track.packets.front());
            track.packets.pop_front();
        } else if (fileEnded_) {
            // The first time this makes the decoder give up the frames that it holds back; the second, it
            // fails.
            if (avcodec_send_packet(track.codec.get(), nullptr) < 0)
                track.codec.reset();
        } else if (other.queuedBytes > MAX_QUEUED_BYTES) {
            // Both tracks cannot be stuck here at once: the one over the limit has packets of its
            // own to decode.
            return Result::Later;
        } else {
            QueuePacket();
        }
    }
    return Result::End;
}

std::optional<double> MovieReader::TimeOf(Kind kind, const AVFrame& frame) const
{
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE)
        return std::nullopt;
    // The start is in microseconds, the frame's stamp in units of its stream. At 1/90000, stamp
    // 99000 is 1.1 s; with a start of 1000000 the result is 0.1 s.
    const int64_t start = format_->start_time == AV_NOPTS_VALUE ? 0 : format_->start_time;
    return static_cast<double>(frame.best_effort_timestamp) * av_q2d(tracks_[kind].stream->time_base) -
           static_cast<double>(start) / AV_TIME_BASE;
}

double MovieReader::PictureDuration() const
{
    constexpr double USUAL_RATE = 25;
    constexpr double HIGHEST_RATE = 240;
    AVStream* stream = tracks_[PICTURE].stream;
    // An unknown rate comes out as 0 and falls back to 25, which gives 0.04 s.
    const double rate = stream ? av_q2d(av_guess_frame_rate(format_.get(), stream, nullptr)) : 0;
    return 1 / (rate >= 1 && rate <= HIGHEST_RATE ? rate : USUAL_RATE);
}

} // namespace velto::platform
