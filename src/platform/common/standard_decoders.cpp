/*
 * Turns the payload of a wave file into PCM in one of three ways, chosen by the format's tag: a
 * plain copy, libsndfile or mpg123. Decode works in whole frames and answers the bytes it wrote,
 * with 0 at the end. The payload is viewed and not copied, so it must outlive the decoder.
 * Constructors cannot answer a failure, so a decoder that could not open keeps a default format,
 * and OpenStandardDecoder checks the format before handing the decoder out.
 */
#include "platform/sound_decoder.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace velto::platform {
namespace {

using Bytes = std::span<const uint8_t>;

// Rounds down: 10 bytes in frames of 4 give 8. The frame size must not be 0.
size_t WholeFrames(size_t size, PcmFormat format)
{
    return size - size % format.FrameSize();
}

class PcmDecoder final : public SoundDecoder {
public:
    PcmDecoder(PcmFormat format, Bytes payload) : format_(format), rest_(payload) {}

    PcmFormat Format() const override { return format_; }

    // An incomplete frame at the payload's end is never handed out.
    size_t Decode(std::span<uint8_t> pcm) override
    {
        const size_t size = WholeFrames(std::min(pcm.size(), rest_.size()), format_);
        std::copy_n(rest_.begin(), size, pcm.begin());
        rest_ = rest_.subspan(size);
        return size;
    }

private:
    PcmFormat format_;
    Bytes rest_;
};

/// ADPCM, the two laws and GSM. libsndfile reads whole files, so it is shown the payload behind a plain
/// header.
class SndfileDecoder final : public SoundDecoder {
public:
    // The header has to be complete before the opening, which already reads through the callbacks.
    // They receive `this`, so the object must stay where it was made.
    SndfileDecoder(const WaveFormat& format, Bytes payload) : payload_(payload)
    {
        WriteHeader(format);
        SF_VIRTUAL_IO io{Length, Seek, Read, nullptr, Tell};
        file_.reset(sf_open_virtual(&io, SFM_READ, &info_, this));
    }

    PcmFormat Format() const override
    {
        return file_ ? PcmFormat{info_.channels, info_.samplerate, 16} : PcmFormat{};
    }

    // sf_read_short counts single samples of two bytes, not frames or bytes, hence the halving and
    // the doubling.
    size_t Decode(std::span<uint8_t> pcm) override
    {
        const size_t size = WholeFrames(pcm.size(), Format());
        return 2 * sf_read_short(file_.get(), reinterpret_cast<short*>(pcm.data()), sf_count_t(size / 2));
    }

private:
    void WriteHeader(const WaveFormat& format)
    {
        const auto text = [&](std::string_view word) {
            header_.insert(header_.end(), word.begin(), word.end());
        };
        // Lowest byte first, as RIFF wants it: 18 in four bytes is 18, 0, 0, 0.
        const auto number = [&](size_t value, int size) {
            for (int i = 0; i < size; ++i)
                header_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        };
        // An odd last byte is dropped, so the next chunk starts at an even offset without padding.
        const Bytes extra = format.extra.first(format.extra.size() / 2 * 2);
        // 16 bytes of fixed fields and 2 for the length of the extra ones.
        const size_t formatSize = 18 + extra.size();
        text("RIFF");
        // Counts all that follows this field: 4 for "WAVE", 8 for each of the two chunk headers,
        // and their contents. With 2 extra bytes and a payload of 1000 that is 20 + 20 + 1000 =
        // 1040.
        number(20 + formatSize + payload_.size(), 4);
        text("WAVEfmt ");
        number(formatSize, 4);
        number(format.tag, 2);
        number(format.channels, 2);
        number(format.rate, 4);
        number(format.bytesPerSecond, 4);
        number(format.blockSize, 2);
        number(format.bits, 2);
        number(extra.size(), 2);
        header_.insert(header_.end(), extra.begin(), extra.end());
        text("data");
        number(payload_.size(), 4);
    }

    static SndfileDecoder& Of(void* self) { return *static_cast<SndfileDecoder*>(self); }
    static sf_count_t Tell(void* self) { return Of(self).position_; }
    static sf_count_t Length(void* self)
    {
        return std::ssize(Of(self).header_) + std::ssize(Of(self).payload_);
    }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self)
    {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // The clamp keeps the position within header and payload, which Read relies on.
        return Of(self).position_ = std::clamp<sf_count_t>(origin + offset, 0, Length(self));
    }

    static sf_count_t Read(void* destination, sf_count_t count, void* self)
    {
        SndfileDecoder& decoder = Of(self);
        sf_count_t skip = decoder.position_;
        sf_count_t done = 0;
        // Reads the two parts as one file. With a header of 48 bytes, 20 bytes from position 40
        // are the header's last 8 and the payload's first 12. `skip` is what remains to be passed
        // over in the next part.
        for (const Bytes part : {Bytes(decoder.header_), decoder.payload_}) {
            const sf_count_t start = std::min<sf_count_t>(skip, std::ssize(part));
            const sf_count_t size = std::clamp<sf_count_t>(count - done, 0, std::ssize(part) - start);
            std::copy_n(part.begin() + start, size, static_cast<uint8_t*>(destination) + done);
            skip -= start;
            done += size;
        }
        decoder.position_ += done;
        return done;
    }

    std::vector<uint8_t> header_;
    Bytes payload_;
    sf_count_t position_ = 0;
    // libsndfile wants the format field to be 0 when it opens a file for reading.
    SF_INFO info_{};
    // Declared last and so closed first, while the header and payload that its callbacks read
    // still exist.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file_{nullptr, sf_close};
};

/// Not through libsndfile, which stops at an estimate of the length and so cuts variable bit rates short.
class Mp3Decoder final : public SoundDecoder {
public:
    explicit Mp3Decoder(Bytes payload) : rest_(payload)
    {
        mpg123_handle* handle = handle_.get();
        if (!handle || mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0) != MPG123_OK ||
            mpg123_open_feed(handle) != MPG123_OK)
            return;
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        int result = MPG123_NEED_MORE;
        // The first frame header may lie beyond the first piece, for instance after a long tag, so
        // pieces are fed until the format is known or the payload ends.
        while (result == MPG123_NEED_MORE && Feed())
            result = mpg123_getformat(handle, &rate, &channels, &encoding);
        if (result != MPG123_OK || encoding != MPG123_ENC_SIGNED_16)
            return;
        // Later frames of another format are converted to this one.
        mpg123_format_none(handle);
        // Adds the one format back after all were ruled out, which makes mpg123 convert to it.
        mpg123_format(handle, rate, channels, encoding);
        format_ = {channels, static_cast<int>(rate), 16};
    }

    PcmFormat Format() const override { return format_; }

    size_t Decode(std::span<uint8_t> pcm) override
    {
        const size_t size = WholeFrames(pcm.size(), format_);
        size_t filled = 0;
        while (filled < size) {
            size_t done = 0;
            const int result = mpg123_read(handle_.get(), &pcm[filled], size - filled, &done);
            filled += done;
            // A new format may be announced without any sound, so that alone does not end the
            // loop. Any other result goes on only if it brought bytes, so an end or a lasting
            // error cannot loop forever.
            const bool goesOn = result == MPG123_NEED_MORE ? Feed() : result == MPG123_NEW_FORMAT || done > 0;
            if (!goesOn)
                break;
        }
        return WholeFrames(filled, format_);
    }

private:
    // False when the payload is used up or mpg123 refuses the piece.
    bool Feed()
    {
        constexpr size_t FEED_SIZE = 16384;
        const Bytes piece = rest_.first(std::min(rest_.size(), FEED_SIZE));
        rest_ = rest_.subspan(piece.size());
        return !piece.empty() && mpg123_feed(handle_.get(), piece.data(), piece.size()) == MPG123_OK;
    }

    Bytes rest_;
    PcmFormat format_;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle_{mpg123_new(nullptr, nullptr),
                                                                     mpg123_delete};
};

/// Today's tools write 24 bits and high rates in the extensible format.
bool IsPcm(const WaveFormat& format)
{
    // In the extensible format the extra bytes begin with 2 for the valid bits and 4 for the
    // speaker mask. Then comes an identifier whose first two bytes are the real tag.
    constexpr size_t INNER_TAG = 6;
    if (format.tag == WAVE_EXTENSIBLE && format.extra.size() >= INNER_TAG + 2)
        return (format.extra[INNER_TAG] | format.extra[INNER_TAG + 1] << 8) == WAVE_PCM;
    return format.tag == WAVE_PCM;
}

std::unique_ptr<SoundDecoder> ChooseDecoder(const WaveFormat& format, Bytes payload)
{
    if (IsPcm(format)) {
        const PcmFormat pcm{format.channels, static_cast<int>(format.rate), format.bits};
        // PcmDecoder cuts the payload by FrameSize, so a header that states another block size is
        // refused. For 16-bit stereo it must be 4.
        return pcm.Playable() && format.blockSize == pcm.FrameSize()
                   ? std::make_unique<PcmDecoder>(pcm, payload)
                   : nullptr;
    }
    switch (format.tag) {
    case WAVE_MS_ADPCM:
    case WAVE_IMA_ADPCM:
    case WAVE_A_LAW:
    case WAVE_MU_LAW:
    case WAVE_GSM610: return std::make_unique<SndfileDecoder>(format, payload);
    case WAVE_MP3: return std::make_unique<Mp3Decoder>(payload);
    default: return nullptr;
    }
}

} // namespace

std::unique_ptr<SoundDecoder> OpenStandardDecoder(const WaveFormat& format, Bytes payload)
{
    auto decoder = ChooseDecoder(format, payload);
    return decoder && decoder->Format().Playable() ? std::move(decoder) : nullptr;
}

} // namespace velto::platform
