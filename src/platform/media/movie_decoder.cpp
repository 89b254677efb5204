#include "platform/media/module.h"
#include "platform/media/movie_reader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velto::platform {
namespace {

using ffmpeg::Owned;
using Result = MovieReader::Result;

/// A longer step between two time stamps, or one backwards, is a splice or damage. Nobody waits for it.
constexpr double LONGEST_PAUSE = 5;

bool IsBelievablePause(double seconds)
{
    return seconds >= 0 && seconds <= LONGEST_PAUSE;
}

class FfmpegDecoder final : public MovieDecoder {
public:
    bool Open(std::FILE* file) { return shown_ && coming_ && sound_ && reader_.Open(file); }

    /// Decodes ahead to the first picture or, in a file without any, the first sound.
    bool FindContent()
    {
        if (ReadPicture() != Result::End)
            return true;
        soundPending_ = reader_.Read(MovieReader::SOUND, *sound_) == Result::Frame;
        return soundPending_;
    }

    bool AdvancePicture(double time) override
    {
        for (;;) {
            const Result result = ReadPicture();
            if (result == Result::End)
                return time < comingTime_ + reader_.PictureDuration();
            if (result == Result::Later || comingTime_ > time)
                return true;
            std::swap(shown_, coming_);
            picturePending_ = false;
            fresh_ = true;
        }
    }

    std::optional<PictureView> TakePicture() override
    {
        if (!std::exchange(fresh_, false))
            return std::nullopt;
        scaler_.reset(sws_getCachedContext(
            scaler_.release(), shown_->width, shown_->height, static_cast<AVPixelFormat>(shown_->format),
            SCREEN_WIDTH, SCREEN_HEIGHT, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
        // The scaler's vector code may write a little past the last row.
        pixels_.resize(size_t{SCREEN_WIDTH} * (SCREEN_HEIGHT + 1));
        const std::array<uint8_t*, 4> planes{reinterpret_cast<uint8_t*>(pixels_.data())};
        const std::array<int, 4> strides{SCREEN_WIDTH * sizeof(uint32_t)};
        if (!scaler_ || sws_scale(scaler_.get(), shown_->data, shown_->linesize, 0, shown_->height,
                                  planes.data(), strides.data()) < 0)
            return std::nullopt;
        return PictureView{pixels_.data(), SCREEN_SIZE};
    }

    bool ReadSound(double time, std::vector<float>& samples) override
    {
        while (static_cast<double>(soundFrames_) < time * MIX_FORMAT.rate) {
            const Result result = std::exchange(soundPending_, false)
                                      ? Result::Frame
                                      : reader_.Read(MovieReader::SOUND, *sound_);
            if (result != Result::Frame)
                return result == Result::Later;
            const size_t sizeBefore = samples.size();
            if (soundFrames_ == 0)
                AppendLeadIn(samples);
            AppendResampled(samples);
            soundFrames_ += (samples.size() - sizeBefore) / 2;
        }
        return true;
    }

private:
    /// Makes sure that the coming picture is decoded and has its time.
    Result ReadPicture()
    {
        if (picturePending_)
            return Result::Frame;
        const Result result = reader_.Read(MovieReader::PICTURE, *coming_);
        if (result != Result::Frame)
            return result;
        const double usual = reader_.PictureDuration();
        const double stamp = reader_.TimeOf(MovieReader::PICTURE, *coming_).value_or(lastStamp_ + usual);
        const double pause = stamp - std::exchange(lastStamp_, stamp);
        comingTime_ += IsBelievablePause(pause) ? pause : usual;
        picturePending_ = true;
        return result;
    }

    /// Silence, for a sound that begins after the picture.
    void AppendLeadIn(std::vector<float>& samples) const
    {
        const double start = reader_.TimeOf(MovieReader::SOUND, *sound_).value_or(0);
        if (IsBelievablePause(start))
            samples.resize(samples.size() + 2 * static_cast<size_t>(start * MIX_FORMAT.rate));
    }

    void AppendResampled(std::vector<float>& samples)
    {
        const Owned<AVFrame> out(av_frame_alloc());
        if (!out || !resampler_ || !PcmFormat{2, sound_->sample_rate, 16}.Playable())
            return;
        av_channel_layout_default(&out->ch_layout, MIX_FORMAT.channels);
        out->sample_rate = MIX_FORMAT.rate;
        out->format = AV_SAMPLE_FMT_FLT;
        if (sound_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&sound_->ch_layout, sound_->ch_layout.nb_channels);
        if (!PrepareResampler(*out, *sound_) ||
            swr_convert_frame(resampler_.get(), out.get(), sound_.get()) < 0) {
            // The format has changed. A new resampler, without the old one's mix, takes it from the next
            // frame.
            resampler_.reset(swr_alloc());
            return;
        }
        const auto* converted = reinterpret_cast<const float*>(out->data[0]);
        samples.insert(samples.end(), converted, converted + ptrdiff_t{2} * out->nb_samples);
    }

    /// A mono track goes to both sides at its full level, as a mono WAVE does. The resampler's own up-mix
    /// would put it 3 dB lower, as the centre channel of a surround track.
    bool PrepareResampler(const AVFrame& out, const AVFrame& in)
    {
        static constexpr std::array<double, 2> BOTH_SIDES{1, 1};
        SwrContext* resampler = resampler_.get();
        if (swr_is_initialized(resampler))
            return true;
        return swr_config_frame(resampler, &out, &in) >= 0 &&
               (in.ch_layout.nb_channels != 1 || swr_set_matrix(resampler, BOTH_SIDES.data(), 1) >= 0) &&
               swr_init(resampler) >= 0;
    }

    MovieReader reader_;

    Owned<AVFrame> shown_{av_frame_alloc()};
    Owned<AVFrame> coming_{av_frame_alloc()};
    bool picturePending_ = false;
    bool fresh_ = false;
    double comingTime_ = 0;
    double lastStamp_ = 0;
    Owned<SwsContext> scaler_;
    std::vector<uint32_t> pixels_;

    Owned<AVFrame> sound_{av_frame_alloc()};
    bool soundPending_ = false;
    size_t soundFrames_ = 0;
    Owned<SwrContext> resampler_{swr_alloc()};
};

} // namespace

MediaResult<MovieDecoder> OpenMovieDecoder(std::FILE* file)
{
    auto decoder = std::make_unique<FfmpegDecoder>();
    if (!decoder->Open(file))
        return MediaError{MediaError::Step::Open, "MPEG や AVI のムービーではありません"};
    if (!decoder->FindContent())
        return MediaError{MediaError::Step::Play, "再生できる映像も音声もありません"};
    return decoder;
}

} // namespace velto::platform
