#pragma once

#include "platform/media/ffmpeg.h"

#include <array>
#include <cstdio>
#include <deque>
#include <optional>

namespace velto::platform {

/// Takes a movie file apart into its decoded pictures and its decoded sound, which are read independently.
class MovieReader {
public:
    enum Kind { PICTURE, SOUND, KINDS };

    /// `Later`: the file has nothing more of this kind until more of the other has been read.
    enum class Result { Frame, Later, End };

    bool Open(std::FILE* file);
    Result Read(Kind kind, AVFrame& frame);

    /// In seconds from the start of the file, as the file claims it.
    std::optional<double> TimeOf(Kind kind, const AVFrame& frame) const;

    /// How long a picture is shown, in seconds.
    double PictureDuration() const;

private:
    struct Track {
        AVStream* stream = nullptr;
        ffmpeg::Owned<AVCodecContext> codec; ///< None when there is no such track, or it has ended.
        std::deque<ffmpeg::Owned<AVPacket>> packets;
        size_t queuedBytes = 0;
    };

    bool OpenContainer(std::FILE* file);
    void OpenTrack(Track& track, AVMediaType type);
    void QueuePacket();

    ffmpeg::Owned<AVIOContext> io_;
    ffmpeg::Owned<AVFormatContext> format_;
    std::array<Track, KINDS> tracks_;
    bool fileEnded_ = false;
};

} // namespace velto::platform
