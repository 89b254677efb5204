// FFmpeg's headers, and owners for its objects.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace velto::platform::ffmpeg {

// The pointer's type picks the overload. Functions that take a pointer's address clear only the
// local parameter.
struct Free {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }

    /// Ours never own their input or output.
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }

    // Freeing the context leaves its buffer, so that goes first. It is read from the context
    // because FFmpeg may have replaced the one given at creation.
    void operator()(AVIOContext* io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

template <typename T>
using Owned = std::unique_ptr<T, Free>;

} // namespace velto::platform::ffmpeg
