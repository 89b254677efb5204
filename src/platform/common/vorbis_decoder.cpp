// Ogg Vorbis inside WAVE. The pages may begin among the extra bytes of "fmt " and go on in the payload, mixed
// with those of a padding stream. That is no Ogg file as vorbisfile expects it, so we walk the pages
// ourselves.
#include "platform/sound_decoder.h"

#include <vorbis/codec.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace velto::platform {
namespace {

using Bytes = std::span<const uint8_t>;

// The identification, comment and setup packets, in that order. libvorbis needs all three before
// it can decode any sound.
constexpr int HEADER_PACKETS = 3;
// A packet type of 1 and then the codec's name. This is how the first packet of a Vorbis stream
// begins, and it tells that stream from the padding.
constexpr std::array<uint8_t, 7> FIRST_HEADER{1, 'v', 'o', 'r', 'b', 'i', 's'};

/// The packets of the Vorbis stream among the pages. Whatever lies between pages is passed over.
class PacketReader {
public:
    // The order counts: Feed uses up the extra bytes before the payload, so a page split between
    // the two comes together again in the sync buffer.
    PacketReader(Bytes extra, Bytes payload) : parts_{extra, payload}
    {
        ogg_sync_init(&sync_);
        ogg_stream_init(&stream_, 0);
    }
    PacketReader(const PacketReader&) = delete;
    PacketReader& operator=(const PacketReader&) = delete;

    ~PacketReader()
    {
        ogg_stream_clear(&stream_);
        ogg_sync_clear(&sync_);
    }

    // The packet points into the stream's own buffer, so it must be used before the next call.
    bool Next(ogg_packet& packet)
    {
        for (;;) {
            const int result = ogg_stream_packetout(&stream_, &packet);
            if (result > 0)
                return true;
            // A negative result marks a gap, after which the stream can go on with what it holds.
            // Only 0 means that it needs another page.
            if (result == 0 && !TakePage())
                return false;
        }
    }

private:
    bool TakePage()
    {
        ogg_page page;
        for (long size = 0; size <= 0;) {
            // The result is the size of a whole page, a negative count of bytes skipped in search
            // of one, or 0 when more bytes are needed. Only 0 calls for Feed.
            size = ogg_sync_pageseek(&sync_, &page);
            if (size == 0 && !Feed())
                return false;
        }
        // A second beginning, as where the payload repeats the headers, restarts the stream.
        // Without the reset its pages would be judged by the old page numbers.
        if (BeginsVorbis(page)) {
            serial_ = ogg_page_serialno(&page);
            ogg_stream_reset_serialno(&stream_, *serial_);
        }
        // An empty `serial_` equals no number, so pages ahead of the first Vorbis page are
        // dropped, as are those of other streams.
        if (serial_ == ogg_page_serialno(&page))
            ogg_stream_pagein(&stream_, &page);
        return true;
    }

    static bool BeginsVorbis(const ogg_page& page)
    {
        return ogg_page_bos(&page) && page.body_len >= std::ssize(FIRST_HEADER) &&
               std::equal(FIRST_HEADER.begin(), FIRST_HEADER.end(), page.body);
    }

    bool Feed()
    {
        constexpr size_t FEED_SIZE = 16384;
        // A reference, so that the cut below moves the part itself along. Once both parts are
        // empty the size is 0 and the reader has come to its end.
        Bytes& rest = parts_[0].empty() ? parts_[1] : parts_[0];
        const auto size = static_cast<long>(std::min(rest.size(), FEED_SIZE));
        char* buffer = size > 0 ? ogg_sync_buffer(&sync_, size) : nullptr;
        if (!buffer)
            return false;
        std::copy_n(rest.begin(), size, buffer);
        rest = rest.subspan(size);
        return ogg_sync_wrote(&sync_, size) == 0;
    }

    std::array<Bytes, 2> parts_;
    ogg_sync_state sync_{};
    ogg_stream_state stream_{};
    std::optional<int> serial_;
};

/// Rounds by truncating a positive number, which the compiler does without a call.
uint16_t ToSample(float level)
{
    // Silence gives 32768.5 and so 0, while a level of 1 gives 65536.5, is held at 65535 and
    // becomes 32767. The order of the arguments turns a NaN into 0 here, which keeps the
    // conversion to int defined.
    const float shifted = std::max(0.0F, std::min(level * 32768 + 32768.5F, 65535.0F));
    return static_cast<uint16_t>(static_cast<int>(shifted) - 32768);
}

class VorbisDecoder final : public SoundDecoder {
public:
    VorbisDecoder(Bytes extra, Bytes payload) : packets_(extra, payload)
    {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }

    ~VorbisDecoder() override
    {
        // The reverse of the setup: the block refers to the state and the state to the info, so
        // the info goes last.
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&state_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    bool ReadHeaders()
    {
        ogg_packet packet;
        for (int i = 0; i < HEADER_PACKETS; ++i) {
            if (!packets_.Next(packet) || vorbis_synthesis_headerin(&info_, &comment_, &packet) != 0)
                return false;
        }
        // The format is checked before any synthesis is set up, and Decode relies on it when it
        // divides by the frame size.
        return Format().Playable() && vorbis_synthesis_init(&state_, &info_) == 0 &&
               vorbis_block_init(&state_, &block_) == 0;
    }

    PcmFormat Format() const override { return {info_.channels, static_cast<int>(info_.rate), 16}; }

    size_t Decode(std::span<uint8_t> pcm) override
    {
        const size_t frameSize = Format().FrameSize();
        const size_t wanted = pcm.size() / frameSize;
        size_t done = 0;
        while (done < wanted) {
            float** channels = nullptr;
            // Frames beyond `wanted` stay in the state, since only those taken are marked as read,
            // and the next call begins with them. After a packet is decoded `frames` is still 0,
            // so the rest of the round does nothing and the next one asks again.
            const size_t frames =
                std::min<size_t>(vorbis_synthesis_pcmout(&state_, &channels), wanted - done);
            if (frames == 0 && !DecodePacket())
                break;
            Interleave(channels, frames, &pcm[done * frameSize]);
            vorbis_synthesis_read(&state_, static_cast<int>(frames));
            done += frames;
        }
        return done * frameSize;
    }

private:
    /// Damaged packets, and headers that the payload repeats, give no sound.
    bool DecodePacket()
    {
        ogg_packet packet;
        if (!packets_.Next(packet))
            return false;
        if (vorbis_synthesis(&block_, &packet) == 0)
            vorbis_synthesis_blockin(&state_, &block_);
        // True although the packet may have given no frames. False is kept for the end of the
        // stream, where Decode stops short.
        return true;
    }

    void Interleave(float** channels, size_t frames, uint8_t* out) const
    {
        const int channelCount = info_.channels;
        for (size_t frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channelCount; ++channel) {
                // Written low byte first whatever the machine's own order, with the channels of a
                // frame side by side.
                const uint16_t sample = ToSample(channels[channel][frame]);
                *out++ = static_cast<uint8_t>(sample);
                *out++ = static_cast<uint8_t>(sample >> 8);
            }
        }
    }

    PacketReader packets_;
    vorbis_info info_{};
    vorbis_comment comment_{};
    // Zeroed, because the destructor clears both even when ReadHeaders has failed before setting
    // them up.
    vorbis_dsp_state state_{};
    vorbis_block block_{};
};

bool IsVorbisTag(int tag)
{
    // Two runs of three tags, 0x20 apart: 0x6751 and 0x6771 pass, 0x6752 does not.
    return (tag >= 0x674F && tag <= 0x6751) || (tag >= 0x676F && tag <= 0x6771);
}

} // namespace

std::unique_ptr<SoundDecoder> OpenVorbisDecoder(const WaveFormat& format, Bytes payload)
{
    if (!IsVorbisTag(format.tag))
        return nullptr;
    // The decoder keeps views of the bytes and no copy, so they must outlive it.
    auto decoder = std::make_unique<VorbisDecoder>(format.extra, payload);
    return decoder->ReadHeaders() ? std::move(decoder) : nullptr;
}

} // namespace velto::platform
